/*
 * Runs a real cupsd from a folder in the sandbox, with its own settings, driver and backend. The
 * constructor writes these files, points CUPS_SERVER at the server's socket and waits until it
 * answers; queues are then added with lpadmin. The backend stores each job as a PDF and a text
 * file of its details in the jobs folder, from which PrintedJobs reads them back.
 */
#include "support/privateCups.h"

#include <sys/prctl.h>
#include <sys/wait.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <stdexcept>
#include <thread>

#include "platform/files/files.h"
#include "support/sandbox.h"

namespace pq::test {
namespace {

namespace fs = std::filesystem;

// The cupsFilter2 line has PDF passed on unconverted, so the backend keeps the document as it was
// sent. The margins in HWMargins (left, bottom, right, top) also determine the imageable areas:
// for A4, 595 - 12 = 583 and 842 - 12 = 830. Change them together.
constexpr char kDriver[] = R"(*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "KEEPER.PPD"
*Manufacturer: "Test"
*ModelName: "Test Keeper"
*ShortNickName: "Test Keeper"
*NickName: "Test Keeper"
*PSVersion: "(3010.000) 0"
*ColorDevice: False
*cupsFilter2: "application/pdf application/pdf 0 -"
*OpenUI *PageSize: PickOne
*DefaultPageSize: A4
*PageSize A4: "<</PageSize[595 842]>>setpagedevice"
*PageSize A5: "<</PageSize[420 595]>>setpagedevice"
*PageSize Letter: "<</PageSize[612 792]>>setpagedevice"
*CloseUI: *PageSize
*DefaultImageableArea: A4
*ImageableArea A4: "18 36 583 830"
*ImageableArea A5: "18 36 408 583"
*ImageableArea Letter: "18 36 600 780"
*DefaultPaperDimension: A4
*PaperDimension A4: "595 842"
*PaperDimension A5: "420 595"
*PaperDimension Letter: "612 792"
*HWMargins: 18 36 12 12
*MaxMediaWidth: "1200"
*MaxMediaHeight: "3000"
*CustomPageSize True: "pop pop pop <</PageSize[5 -2 roll]>>setpagedevice"
*ParamCustomPageSize Width: 1 points 72 1200
*ParamCustomPageSize Height: 2 points 72 3000
*ParamCustomPageSize WidthOffset: 3 points 0 0
*ParamCustomPageSize HeightOffset: 4 points 0 0
*ParamCustomPageSize Orientation: 5 int 0 0
*OpenUI *InputSlot: PickOne
*DefaultInputSlot: Upper
*InputSlot Upper: ""
*InputSlot Manual: ""
*CloseUI: *InputSlot
*OpenUI *Duplex: PickOne
*DefaultDuplex: None
*Duplex None: ""
*Duplex DuplexNoTumble: ""
*Duplex DuplexTumble: ""
*CloseUI: *Duplex
*OpenUI *Resolution: PickOne
*DefaultResolution: 300dpi
*Resolution 300dpi: ""
*Resolution 600dpi: ""
*CloseUI: *Resolution
)";

// A backend's arguments are job, user, title, copies, options and, without filters, the file.
constexpr char kBackend[] = R"(#!/bin/sh
[ $# -eq 0 ] && exit 0
job=@/jobs/$(printf %06d "$1")
cat ${6:+"$6"} > "$job.pdf"
printf '%s\n' "$3" "$4" "$5" "$PRINTER" > "$job.txt"
)";

// Listens on a socket file alone, so it takes no network port that another server may hold.
constexpr char kServerSettings[] = R"(Listen @/cups.sock
Browsing No
WebInterface No
DefaultAuthType None
LogLevel warn
<Policy default>
<Limit All>
Order deny,allow
</Limit>
</Policy>
)";

// ServerBin moves the folder where cupsd looks for backends, filters and daemons, which is why
// Install has to fill bin.
constexpr char kFileSettings[] = R"(ServerRoot @
ServerBin @/bin
RequestRoot @/spool
CacheDir @/cache
StateDir @/state
TempDir @/spool/tmp
AccessLog @/access.log
ErrorLog @/error.log
PageLog @/page.log
Printcap @/printcap
)";

// Each "@" becomes `root`.
void Write(const Path& root, const Path& name, std::string_view pattern) {
  std::string content;
  for (const char c : pattern) content += c == '@' ? root.native() : std::string(1, c);
  fs::create_directories((root / name).parent_path());
  files::ReplaceAtomically(root / name, content, files::Durability::kCached);
}

void Install(const Path& root) {
  Write(root, "cupsd.conf", kServerSettings);
  Write(root, "cups-files.conf", kFileSettings);
  Write(root, "keeper.ppd", kDriver);
  Write(root, "bin/backend/keep", kBackend);
  // Closed to others, which has a server that runs as root run it as root too.
  fs::permissions(root / "bin/backend/keep", fs::perms::owner_all);
  // The link needs bin to exist, which writing the backend has seen to.
  fs::create_directory_symlink("/usr/lib/cups/daemon", root / "bin/daemon");
  for (const char* folder : {"bin/filter", "spool/tmp", "cache", "state", "jobs"}) {
    fs::create_directories(root / folder);
  }
}

// It ends with the test, even with one that crashes.
pid_t StartServer(const Path& root) {
  const Path settings = root / "cupsd.conf";
  const Path fileSettings = root / "cups-files.conf";
  const pid_t server = fork();
  if (server == 0) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // With -f the server stays in the foreground and so keeps the process id that Stop kills.
    execl("/usr/sbin/cupsd", "cupsd", "-f", "-c", settings.c_str(), "-s", fileSettings.c_str(),
          nullptr);
    _exit(127);
  }
  return server;
}

bool Succeeds(const std::string& command) {
  // The C locale keeps the tools' messages in English, which the wait for "is running" depends on;
  // the added folder is where lpadmin lives.
  return std::system(("PATH=$PATH:/usr/sbin; export LC_ALL=C; " + command).c_str()) == 0;
}

void Await(const std::string& condition) {
  using namespace std::chrono_literals;
  const auto deadline = std::chrono::steady_clock::now() + 60s;
  while (!Succeeds(condition)) {
    if (std::chrono::steady_clock::now() > deadline)
      throw std::runtime_error("Never: " + condition);
    std::this_thread::sleep_for(10ms);
  }
}

}  // namespace

PrivateCups::PrivateCups() : root_(Sandbox() / "cups") {
  Install(root_);
  setenv("CUPS_SERVER", (root_ / "cups.sock").c_str(), 1);
  // LPDEST and PRINTER would override the default queue that AddQueue sets.
  for (const char* variable : {"PQ_PRINT_DIR", "LPDEST", "PRINTER"}) unsetenv(variable);
  server_ = StartServer(root_);
  Await("lpstat -r 2>&1 | grep -q 'is running'");
}

PrivateCups::~PrivateCups() {
  Stop();
  setenv("PQ_PRINT_DIR", PrintFolder().c_str(), 1);
}

void PrivateCups::AddQueue(const std::string& name) {
  // After -p, -E enables the queue and lets it accept jobs; before it, the option would ask for
  // encryption. The scheme of keep:/ names the backend in bin/backend. The name stands in single
  // quotes, so it must not contain one.
  Run("lpadmin -p '" + name + "' -E -v keep:/ -L 财务室 -D 发票专用 -P '" +
      (root_ / "keeper.ppd").native() + "' 2>/dev/null");
  if (!std::exchange(hasDefault_, true)) Run("lpadmin -d '" + name + "'");
}

void PrivateCups::Run(const std::string& command) const {
  if (!Succeeds(command)) {
    throw std::runtime_error(command + " failed\n" + files::Read(root_ / "error.log"));
  }
}

void PrivateCups::Stop() {
  // Makes a second call harmless, as when the destructor follows an explicit Stop. It also matters
  // because kill with -1 would signal every process it may.
  if (server_ <= 0) return;
  kill(server_, SIGKILL);
  waitpid(std::exchange(server_, -1), nullptr, 0);
}

std::vector<PrivateCups::Job> PrivateCups::PrintedJobs() const {
  // A job still in the queue may have only part of its files.
  Await("test -z \"$(lpstat -o)\"");
  std::vector<Job> jobs;
  for (const Path& name : files::List(root_ / "jobs")) {
    // One text file stands for one job. Its lines are title, copies, options and queue, in the
    // order in which the backend prints them.
    if (name.extension() != ".txt") continue;
    Path file = root_ / "jobs" / name;
    const TextList lines = Text::FromUtf8(files::Read(file)).Lines();
    Job job{lines.at(0).ToUtf8(),
            std::stoi(lines.at(1).Gbk()),
            {},
            file.replace_extension("pdf"),
            lines.at(3).ToUtf8()};
    for (const Text& option : lines.at(2).Split(' ')) job.options.push_back(option.ToUtf8());
    jobs.push_back(std::move(job));
  }
  return jobs;
}

}  // namespace pq::test
