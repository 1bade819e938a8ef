// Which queues there are, how they are doing, and the sending of jobs.
#include <fcntl.h>
#include <fmt/format.h>

#include <cerrno>

#include "platform/files/files.h"
#include "platform/spooler/cups.h"
#include "platform/spooler/cupsConnection.h"

namespace pq::spooler::cups {
namespace {

std::vector<std::string> QueueNames(http_t* server) {
  Message request = NewRequest(IPP_OP_CUPS_GET_PRINTERS, "");
  AskFor(request.get(), {"printer-name"});
  const Message answer = Send(server, std::move(request), "");
  std::vector<std::string> names;
  for (ipp_attribute_t* name =
           PQ_CUPS(ippFindAttribute)(answer.get(), "printer-name", IPP_TAG_NAME);
       name; name = PQ_CUPS(ippFindNextAttribute)(answer.get(), "printer-name", IPP_TAG_NAME)) {
    names.emplace_back(PQ_CUPS(ippGetString)(name, 0, nullptr));
  }
  return names;
}

// The user's own choice, else the server's.
std::string DefaultQueue(http_t* server) {
  cups_dest_t* const queue = PQ_CUPS(cupsGetNamedDest)(server, nullptr, nullptr);
  if (!queue) return "";
  std::string name = queue->name;
  PQ_CUPS(cupsFreeDests)(1, queue);
  return name;
}

// The gravest first. A reason may go on with "-error", "-warning" or "-report".
constexpr std::pair<std::string_view, PrinterStatus> kReasons[] = {
    {"offline", PrinterStatus::kOffline},
    {"shutdown", PrinterStatus::kOffline},
    {"deleting", PrinterStatus::kPendingDeletion},
    {"media-jam", PrinterStatus::kPaperJam},
    {"media-empty", PrinterStatus::kPaperOut},
    {"media-needed", PrinterStatus::kManualFeed},
    {"input-tray-missing", PrinterStatus::kPaperProblem},
    {"door-open", PrinterStatus::kDoorOpen},
    {"cover-open", PrinterStatus::kDoorOpen},
    {"interlock-open", PrinterStatus::kDoorOpen},
    {"output-area-full", PrinterStatus::kOutputBinFull},
    {"output-tray-missing", PrinterStatus::kUserIntervention},
    {"toner-empty", PrinterStatus::kNoToner},
    {"marker-supply-empty", PrinterStatus::kNoToner},
    {"marker-waste-full", PrinterStatus::kUserIntervention},
    {"spool-area-full", PrinterStatus::kOutOfMemory},
    {"cups-missing-filter", PrinterStatus::kError},
    {"other-error", PrinterStatus::kError},
    {"moving-to-paused", PrinterStatus::kPaused},
    {"hold-new-jobs", PrinterStatus::kPaused},
    {"fuser-under-temp", PrinterStatus::kWarmingUp},
    {"connecting-to-device", PrinterStatus::kInitializing},
    {"toner-low", PrinterStatus::kTonerLow},
    {"marker-supply-low", PrinterStatus::kTonerLow},
};

std::optional<PrinterStatus> GravestReason(const std::vector<std::string>& reasons) {
  for (const auto& [beginning, status] : kReasons) {
    for (const std::string& reason : reasons) {
      if (reason.starts_with(beginning)) return status;
    }
  }
  return std::nullopt;
}

// A stopped queue prints nothing until it is enabled again. Unless it is offline, it has been
// paused, by its administrator or by the server after a failure, and keeps the jobs it takes.
PrinterStatus StatusOf(ipp_t* queue) {
  const int state = IntegerOf(queue, "printer-state");
  if (!BooleanOf(queue, "printer-is-accepting-jobs")) return PrinterStatus::kNotAvailable;
  const std::optional<PrinterStatus> reason =
      GravestReason(StringsOf(queue, "printer-state-reasons"));
  if (state == IPP_PSTATE_STOPPED) {
    return reason == PrinterStatus::kOffline ? PrinterStatus::kOffline : PrinterStatus::kPaused;
  }
  if (reason) return *reason;
  return state == IPP_PSTATE_PROCESSING ? PrinterStatus::kPrinting : PrinterStatus::kReady;
}

// The server refuses a name with control characters, or of more than 255 bytes.
std::string JobName(const Text& title) {
  constexpr size_t kMaxGbkBytes = 85;  // None grows beyond three bytes in UTF-8.
  std::string name = title.Truncated(kMaxGbkBytes).ToUtf8();
  std::ranges::replace_if(
      name, [](unsigned char byte) { return byte < ' ' || byte == 0x7F; }, ' ');
  return name;
}

// Both ways to name the paper: a default of the queue's would win over "media-col" alone, and only
// "media-col" can name the bin.
void AddPaper(ipp_t* request, const Ticket& ticket) {
  const int width = ticket.paperSize.width * 10;
  const int height = ticket.paperSize.height * 10;
  const std::string keyword = ticket.paperKeyword.empty()
                                  ? PQ_CUPS(pwgMediaForSize)(width, height)->pwg
                                  : ticket.paperKeyword;
  PQ_CUPS(ippAddString)(request, IPP_TAG_JOB, IPP_TAG_KEYWORD, "media", nullptr, keyword.c_str());

  const Message size(PQ_CUPS(ippNew)());
  PQ_CUPS(ippAddInteger)(size.get(), IPP_TAG_ZERO, IPP_TAG_INTEGER, "x-dimension", width);
  PQ_CUPS(ippAddInteger)(size.get(), IPP_TAG_ZERO, IPP_TAG_INTEGER, "y-dimension", height);
  const Message media(PQ_CUPS(ippNew)());
  PQ_CUPS(ippAddCollection)(media.get(), IPP_TAG_ZERO, "media-size", size.get());
  if (!ticket.binKeyword.empty()) {
    PQ_CUPS(ippAddString)
    (media.get(), IPP_TAG_ZERO, IPP_TAG_KEYWORD, "media-source", nullptr,
     ticket.binKeyword.c_str());
  }
  PQ_CUPS(ippAddCollection)(request, IPP_TAG_JOB, "media-col", media.get());
}

std::map<std::string, std::string> JobOptions(const Ticket& ticket) {
  std::map<std::string, std::string> options = ticket.options;
  options["copies"] = std::to_string(ticket.copies);
  options["multiple-document-handling"] = "separate-documents-uncollated-copies";
  options["orientation-requested"] =
      ticket.landscape ? CUPS_ORIENTATION_LANDSCAPE : CUPS_ORIENTATION_PORTRAIT;
  // Left to itself a filter may shrink a page into the printable area, or turn one that is
  // wider than high, such as a voucher.
  options["print-scaling"] = "none";
  options["pdfAutoRotate"] = "false";
  options["number-up"] = "1";
  if (ticket.paperKeyword.empty()) {
    // The server would cut the size to whole points, and continuous forms would creep.
    options["PageSize"] = fmt::format("Custom.{}x{}mm", ticket.paperSize.width / 10.0,
                                      ticket.paperSize.height / 10.0);
  }
  return options;
}

Message PrintRequest(const std::string& queue, const Ticket& ticket) {
  Message request = NewRequest(IPP_OP_PRINT_JOB, queue);
  if (!ticket.title.IsEmpty()) {
    PQ_CUPS(ippAddString)
    (request.get(), IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr,
     JobName(ticket.title).c_str());
  }
  PQ_CUPS(ippAddString)
  (request.get(), IPP_TAG_OPERATION, IPP_TAG_MIMETYPE, "document-format", nullptr, CUPS_FORMAT_PDF);
  AddPaper(request.get(), ticket);
  for (const auto& [name, value] : JobOptions(ticket)) {
    if (value == "false") {
      PQ_CUPS(ippAddBoolean)(request.get(), IPP_TAG_JOB, name.c_str(), 0);
    } else {
      PQ_CUPS(cupsEncodeOption)(request.get(), IPP_TAG_JOB, name.c_str(), value.c_str());
    }
  }
  return request;
}

}  // namespace

Printers List() {
  Printers printers;
  try {
    WithServer(kQueryPatience, [&](http_t* server) {
      printers.names = QueueNames(server);
      if (!printers.names.empty()) printers.defaultName = DefaultQueue(server);
    });
  } catch (const ESpoolerError& error) {
    // A server without queues answers "not found", which is a status; no server gives none.
    printers.serviceAnswered = error.Code() != 0;
  }
  return printers;
}

PrinterState StateOf(const std::string& queue) {
  PrinterState state;
  WithServer(kQueryPatience, [&](http_t* server) {
    const Message answer = QueueAttributes(
        server, queue,
        {"printer-state", "printer-state-reasons", "printer-is-accepting-jobs", "queued-job-count",
         "printer-make-and-model", "printer-location", "printer-info"});
    state = {.status = StatusOf(answer.get()),
             .queuedJobs = IntegerOf(answer.get(), "queued-job-count"),
             .driver = Text::FromUtf8(StringOf(answer.get(), "printer-make-and-model")),
             .location = Text::FromUtf8(StringOf(answer.get(), "printer-location")),
             .comment = Text::FromUtf8(StringOf(answer.get(), "printer-info"))};
  });
  return state;
}

// One request carries ticket and document, so a failure on the way leaves no job behind.
void Submit(const std::string& queue, const Ticket& ticket, const Path& pdf) {
  constexpr int kLongestSide = 1'000'000;
  const auto [width, height] = ticket.paperSize;
  if (std::min(width, height) < 1 || std::max(width, height) > kLongestSide) {
    throw ESpoolerError("纸张大小无效"_t);
  }
  const files::Descriptor document(open(pdf.c_str(), O_RDONLY | O_CLOEXEC));
  if (!document.IsOpen()) {
    const int code = errno;
    throw ESpoolerError(files::EFileError("打开文件"_t, pdf, code).Message());
  }
  WithServer(kJobPatience, [&](http_t* server) {
    Send(server, PrintRequest(queue, ticket), queue, document.Number());
  });
}

}  // namespace pq::spooler::cups
