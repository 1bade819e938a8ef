#include "platform/spooler/cupsConnection.h"

#include <fmt/format.h>

#include <csignal>
#include <mutex>
#include <thread>

#include "platform/spooler/spooler.h"

namespace pq::spooler::cups {
namespace {

constexpr int kConnectMilliseconds = 2000;

// On its first use libcups has the whole process ignore SIGPIPE.
void StartLibraryKeepingHostSignals() {
  struct sigaction hosts {};
  sigaction(SIGPIPE, nullptr, &hosts);
  PQ_CUPS(httpInitialize)();
  sigaction(SIGPIPE, &hosts, nullptr);
}

const char* NoPassword(const char*, http_t*, const char*, const char*, void*) { return nullptr; }

void PrepareThread() {
  static std::once_flag started;
  std::call_once(started, StartLibraryKeepingHostSignals);

  sigset_t all;
  sigfillset(&all);
  pthread_sigmask(SIG_BLOCK, &all, nullptr);
  PQ_CUPS(cupsSetPasswordCB2)(NoPassword, nullptr);
}

void Close(http_t* server) { PQ_CUPS(httpClose)(server); }

void ConnectAndRun(std::chrono::seconds patience, const std::function<void(http_t*)>& action) {
  PrepareThread();
  const std::unique_ptr<http_t, decltype(&Close)> server(
      PQ_CUPS(httpConnect2)(PQ_CUPS(cupsServer)(), PQ_CUPS(ippPort)(), nullptr, AF_UNSPEC,
                            PQ_CUPS(cupsEncryption)(), 1, kConnectMilliseconds, nullptr),
      Close);
  if (!server) throw EUnreachable("无法连接打印服务"_t);
  PQ_CUPS(httpSetTimeout)(server.get(), static_cast<double>(patience.count()), nullptr, nullptr);
  action(server.get());
}

std::string ResourceOf(const std::string& queue) {
  return queue.empty() ? "/" : "/printers/" + queue;
}

bool MeansUnreachable(ipp_status_t status) {
  return status == IPP_STATUS_ERROR_NOT_FOUND || status == IPP_STATUS_ERROR_GONE ||
         status == IPP_STATUS_ERROR_FORBIDDEN || status == IPP_STATUS_ERROR_NOT_AUTHENTICATED ||
         status == IPP_STATUS_ERROR_NOT_AUTHORIZED ||
         status == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE;
}

std::string ValueText(ipp_attribute_t* attribute, int index) {
  if (PQ_CUPS(ippGetValueTag)(attribute) == IPP_TAG_ENUM) {
    return std::to_string(PQ_CUPS(ippGetInteger)(attribute, index));
  }
  if (PQ_CUPS(ippGetValueTag)(attribute) == IPP_TAG_RESOLUTION) {
    int y = 0;
    ipp_res_t units{};
    const int x = PQ_CUPS(ippGetResolution)(attribute, index, &y, &units);
    return fmt::format("{}x{}{}", x, y, units == IPP_RES_PER_CM ? "dpcm" : "dpi");
  }
  const char* const text = PQ_CUPS(ippGetString)(attribute, index, nullptr);
  return text ? text : "";
}

}  // namespace

void WithServer(std::chrono::seconds patience, const std::function<void(http_t*)>& action) {
  std::exception_ptr failure;
  std::thread([&] {
    try {
      ConnectAndRun(patience, action);
    } catch (const library::ELoadError& error) {
      failure = std::make_exception_ptr(EUnreachable(error.Message()));
    } catch (const std::exception&) {
      failure = std::current_exception();
    }
  }).join();
  if (failure) std::rethrow_exception(failure);
}

Message NewRequest(ipp_op_t operation, const std::string& queue) {
  Message request(PQ_CUPS(ippNewRequest)(operation));
  if (!queue.empty()) {
    char uri[HTTP_MAX_URI];
    PQ_CUPS(httpAssembleURI)
    (HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0,
     ResourceOf(queue).c_str());
    PQ_CUPS(ippAddString)
    (request.get(), IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
  }
  PQ_CUPS(ippAddString)
  (request.get(), IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
   PQ_CUPS(cupsUser)());
  return request;
}

void AskFor(ipp_t* request, const std::vector<std::string>& attributes) {
  std::vector<const char*> names;
  for (const std::string& name : attributes) names.push_back(name.c_str());
  PQ_CUPS(ippAddStrings)
  (request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
   static_cast<int>(names.size()), nullptr, names.data());
}

Message Send(http_t* server, Message request, const std::string& queue, int document) {
  Message answer(
      PQ_CUPS(cupsDoIORequest)(server, request.release(), ResourceOf(queue).c_str(), document, -1));
  if (!answer) throw EUnreachable("打印服务没有应答，或者拒绝访问"_t);
  const ipp_status_t status = PQ_CUPS(ippGetStatusCode)(answer.get());
  if (status <= IPP_STATUS_OK_EVENTS_COMPLETE) return answer;

  const std::string message = StringOf(answer.get(), "status-message");
  const Text reason = Text::FromUtf8(message.empty() ? PQ_CUPS(ippErrorString)(status) : message);
  if (MeansUnreachable(status)) throw EUnreachable(reason, status);
  throw ESpoolerError(reason, status);
}

Message QueueAttributes(http_t* server, const std::string& queue,
                        const std::vector<std::string>& attributes) {
  Message request = NewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES, queue);
  AskFor(request.get(), attributes);
  return Send(server, std::move(request), queue);
}

int IntegerOf(ipp_t* message, const char* name) {
  return PQ_CUPS(ippGetInteger)(PQ_CUPS(ippFindAttribute)(message, name, IPP_TAG_ZERO), 0);
}

bool BooleanOf(ipp_t* message, const char* name) {
  return PQ_CUPS(ippGetBoolean)(PQ_CUPS(ippFindAttribute)(message, name, IPP_TAG_BOOLEAN), 0) != 0;
}

std::vector<std::string> StringsOf(ipp_t* message, const char* name) {
  ipp_attribute_t* const attribute = PQ_CUPS(ippFindAttribute)(message, name, IPP_TAG_ZERO);
  std::vector<std::string> values;
  for (int i = 0; i < PQ_CUPS(ippGetCount)(attribute); ++i) {
    std::string value = ValueText(attribute, i);
    if (!value.empty()) values.push_back(std::move(value));
  }
  return values;
}

std::string StringOf(ipp_t* message, const char* name) {
  const std::vector<std::string> values = StringsOf(message, name);
  return values.empty() ? "" : values.front();
}

std::vector<ipp_t*> CollectionsOf(ipp_t* message, const char* name) {
  ipp_attribute_t* const attribute =
      PQ_CUPS(ippFindAttribute)(message, name, IPP_TAG_BEGIN_COLLECTION);
  std::vector<ipp_t*> collections;
  for (int i = 0; i < PQ_CUPS(ippGetCount)(attribute); ++i) {
    collections.push_back(PQ_CUPS(ippGetCollection)(attribute, i));
  }
  return collections;
}

ipp_t* CollectionOf(ipp_t* message, const char* name) {
  return PQ_CUPS(ippGetCollection)(
      PQ_CUPS(ippFindAttribute)(message, name, IPP_TAG_BEGIN_COLLECTION), 0);
}

}  // namespace pq::spooler::cups
