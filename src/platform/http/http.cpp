/*
 * Sends one HTTP request through libcurl, blocking the calling thread, and turns the outcome into
 * a Response or an EHttpError. Send builds a Transfer, whose Run sets the options, performs the
 * transfer and judges the result. Meanwhile libcurl calls static functions that get the Transfer
 * back from the pointer registered with them; they gather status, headers and body in response_
 * and keep the observer informed. What a callback throws waits in interruption_ until libcurl has
 * returned. Errors carry a copy of response_.head, so its host and port are brought up to date
 * before a failure is judged.
 */
#include "platform/http/http.h"

#include <curl/curl.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <memory>

#include "platform/core/scope.h"
#include "platform/library/library.h"
#include "platform/text/numbers.h"

// libcurl and the libraries behind it are loaded with the first request.
#define PQ_CURL(function) \
  (::pq::library::SystemFunction<decltype(::function)>("libcurl.so.4", #function))

namespace pq::http {
namespace {

// A long because curl_easy_setopt is variadic: the argument must have exactly the type that
// libcurl reads.
constexpr long kMaxRedirects = 15;
constexpr size_t kMaxHeadSize = size_t{1} << 20;

// The deleter is a type without data that converts to Free, so no function pointer is stored
// beside the handle. Free must be a constant, hence the wrappers below around functions that are
// looked up at run time.
template <class T, void (*Free)(T*)>
using Owned = std::unique_ptr<T, std::integral_constant<void (*)(T*), Free>>;

void FreeUrl(CURLU* url) { PQ_CURL(curl_url_cleanup)(url); }
void FreeList(curl_slist* list) { PQ_CURL(curl_slist_free_all)(list); }
void FreeTransfer(CURL* transfer) { PQ_CURL(curl_easy_cleanup)(transfer); }

// Goes by whole characters, since the second byte of a GBK character may look like ASCII: the
// bytes 81 40 become "%81%40", not "%81@". A blank becomes "%20"; a "%" stays, so an address that
// is already encoded is not encoded twice.
std::string PercentEncoded(const Text& url) {
  Text encoded;
  for (size_t i = 0; i < url.Size(); i += url.CharSizeAt(i)) {
    const unsigned char first = url[i];
    if (first > ' ' && first < 0x7F) {
      encoded += url[i];
      continue;
    }
    for (size_t j = i; j < i + url.CharSizeAt(i); ++j) {
      encoded += Format("%%%.2X"_t, static_cast<unsigned char>(url[j]));
    }
  }
  return encoded.Gbk();
}

// The flag makes libcurl fill in the port that the scheme implies, 443 for https, where the
// address names none. A part that cannot be had leaves the pointer null and gives an empty text.
Text PartOf(CURLU* url, CURLUPart which) {
  char* part = nullptr;
  PQ_CURL(curl_url_get)(url, which, &part, CURLU_DEFAULT_PORT);
  const OnExit release([&] { PQ_CURL(curl_free)(part); });
  return Text::FromUtf8(part ? part : "");
}

// An empty head for a request to `url`; nothing unless that is an http or https address.
std::optional<ResponseHead> HeadFor(const char* url) {
  const Owned<CURLU, FreeUrl> parsed(PQ_CURL(curl_url)());
  if (PQ_CURL(curl_url_set)(parsed.get(), CURLUPART_URL, url, 0) != CURLUE_OK) return std::nullopt;
  const Text scheme = PartOf(parsed.get(), CURLUPART_SCHEME);
  if (!SameText(scheme, "http"_t) && !SameText(scheme, "https"_t)) return std::nullopt;
  return ResponseHead{.host = PartOf(parsed.get(), CURLUPART_HOST),
                      .port = ParseInt(PartOf(parsed.get(), CURLUPART_PORT)).value_or(0)};
}

// Header values are in no particular encoding, so this goes by bytes.
std::string WithoutBlanksAround(std::string_view bytes) {
  constexpr std::string_view kBlanks = " \t\r\n";
  bytes.remove_prefix(std::min(bytes.find_first_not_of(kBlanks), bytes.size()));
  // With nothing but blanks, the prefix removal empties the view and npos + 1 wraps to 0, so the
  // result is empty.
  return std::string(bytes.substr(0, bytes.find_last_not_of(kBlanks) + 1));
}

// One request, from its address to its answer.
class Transfer {
 public:
  Transfer(const Request& request, Observer* observer) : request_(request), observer_(observer) {
    // A static local is initialized once even when several threads send their first request
    // together. The result is kept, so a failed start also fails later requests.
    static const CURLcode started = PQ_CURL(curl_global_init)(CURL_GLOBAL_DEFAULT);
    if (started == CURLE_OK) curl_.reset(PQ_CURL(curl_easy_init)());
    if (!curl_) Fail(Failure::kOther, "无法初始化网络库"_t);
  }

  Response Run() {
    SetAddress();
    SetContent();
    SetLimits();
    SetCallbacks();
    const CURLcode code = PQ_CURL(curl_easy_perform)(curl_.get());
    // Comes before the look at `code`: after a callback has stopped the transfer, the code says
    // merely that it was aborted, while the kept exception holds the reason.
    if (interruption_) std::rethrow_exception(interruption_);
    LocateServer();
    if (code != CURLE_OK) FailWith(code);
    if (!IsSuccess()) Fail(Failure::kStatus, statusLine_);
    EndWork();
    Tell(State::kDisconnecting);
    // Closes the connection, so that kDisconnected is told after the fact. Info must not be called
    // from here on.
    curl_.reset();
    Tell(State::kDisconnected);
    return std::move(response_);
  }

 private:
  template <class T>
  void Set(CURLoption option, T value) {
    const CURLcode code = PQ_CURL(curl_easy_setopt)(curl_.get(), option, value);
    if (code != CURLE_OK) FailWith(code);
  }

  template <class T>
  T Info(CURLINFO which) const {
    // Starts at zero or null, which is what callers get when libcurl has no answer.
    T value{};
    PQ_CURL(curl_easy_getinfo)(curl_.get(), which, &value);
    return value;
  }

  void SetAddress() {
    const std::string url = PercentEncoded(request_.url.Trimmed());
    const std::optional<ResponseHead> head = HeadFor(url.c_str());
    if (!head) Fail(Failure::kBadRequest, "地址不是有效的 http 或 https 地址"_t);
    // Set before anything is sent, so that even a failure to resolve the host can name it.
    response_.head = *head;
    Set(CURLOPT_URL, url.c_str());
    Set(CURLOPT_PROTOCOLS_STR, "http,https");
    Set(CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    Set(CURLOPT_FOLLOWLOCATION, 1L);
    Set(CURLOPT_MAXREDIRS, kMaxRedirects);
    // An empty string, unlike an unset option, also makes libcurl ignore the proxy variables of
    // the environment.
    Set(CURLOPT_PROXY, "");
    Set(CURLOPT_HTTP_VERSION, long{CURL_HTTP_VERSION_1_1});
    // The system's folder of authorities stays in force beside this file.
    const char* authorities = std::getenv("SSL_CERT_FILE");
    if (authorities && *authorities) Set(CURLOPT_CAINFO, authorities);
  }

  void SetContent() {
    for (const Header& header : request_.headers) {
      const std::string line = header.name + ": " + header.value;
      // A line break would begin another header, and a zero byte would cut the line short, as it
      // is passed on as a C string. The explicit length 3 keeps that zero byte in the set.
      if (line.find_first_of(std::string_view("\r\n\0", 3)) != line.npos) {
        Fail(Failure::kBadRequest, Format("请求头“%s”不能含有换行"_t, Text::FromGbk(header.name)));
      }
      AddHeaderLine(line.c_str());
    }
    // Waiting for leave to send a large body costs a second with servers that never give it.
    AddHeaderLine("Expect:");
    // libcurl keeps the pointer and does not copy the list, so the list must outlive the transfer.
    Set(CURLOPT_HTTPHEADER, headerLines_.get());
    // Data servers put their character set into Content-Encoding.
    Set(CURLOPT_HTTP_CONTENT_DECODING, 0L);
    if (request_.body) {
      // The explicit size lets the body contain zero bytes. The body is not copied either: the
      // caller's Request has to stay unchanged until Run returns.
      Set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request_.body->size()));
      Set(CURLOPT_POSTFIELDS, request_.body->data());
    }
  }

  void AddHeaderLine(const char* line) {
    // Appending returns the head of the list, which changes only when the list was empty. On
    // failure the old list is untouched and still owned.
    curl_slist* first = PQ_CURL(curl_slist_append)(headerLines_.get(), line);
    if (!first) throw std::bad_alloc();
    if (!headerLines_) headerLines_.reset(first);
  }

  void SetLimits() {
    const Limits& limits = request_.limits;
    Set(CURLOPT_NOSIGNAL, 1L);
    Set(CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(limits.connectTime.count()));
    Set(CURLOPT_TIMEOUT_MS, static_cast<long>(limits.totalTime.count()));
    // Together with the next option: less than one byte per second on average for the whole of
    // `silence` ends the transfer as a timeout.
    Set(CURLOPT_LOW_SPEED_LIMIT, 1L);
    Set(CURLOPT_LOW_SPEED_TIME, static_cast<long>(limits.silence.count()));
  }

  void SetCallbacks() {
    for (const CURLoption option :
         {CURLOPT_RESOLVER_START_DATA, CURLOPT_SOCKOPTDATA, CURLOPT_PREREQDATA,
          CURLOPT_XFERINFODATA, CURLOPT_HEADERDATA, CURLOPT_WRITEDATA}) {
      Set(option, this);
    }
    Set(CURLOPT_RESOLVER_START_FUNCTION, &OnResolving);
    Set(CURLOPT_SOCKOPTFUNCTION, &OnSocket);
    Set(CURLOPT_PREREQFUNCTION, &OnConnected);
    Set(CURLOPT_XFERINFOFUNCTION, &OnProgress);
    // Without this libcurl would not call the progress function at all.
    Set(CURLOPT_NOPROGRESS, 0L);
    Set(CURLOPT_HEADERFUNCTION, &OnBytes<&Transfer::ReadHeadLine>);
    Set(CURLOPT_WRITEFUNCTION, &OnBytes<&Transfer::ReadBody>);
  }

  // No exception may unwind through libcurl: it is kept, and the result 1 ends the transfer.
  static int Guarded(void* self, auto&& action) {
    Transfer& transfer = *static_cast<Transfer*>(self);
    // After a first exception further callbacks do nothing, so it cannot be replaced by a later
    // one.
    if (transfer.interruption_) return 1;
    try {
      action(transfer);
      return 0;
    } catch (...) {
      transfer.interruption_ = std::current_exception();
      return 1;
    }
  }

  static int Reach(void* self, State state) {
    return Guarded(self, [&](Transfer& transfer) {
      transfer.LocateServer();
      transfer.Tell(state);
    });
  }
  static int OnResolving(void*, void*, void* self) { return Reach(self, State::kResolving); }
  // Called for each socket opened, before it connects; a host with several addresses may thus be
  // reported as connecting more than once.
  static int OnSocket(void* self, curl_socket_t, curlsocktype) {
    return Reach(self, State::kConnecting);
  }
  static int OnConnected(void* self, char*, char*, int, int) {
    return Reach(self, State::kConnected);
  }
  static int OnProgress(void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t sent) {
    return Guarded(self, [&](Transfer& transfer) { transfer.ReportSent(sent); });
  }
  template <void (Transfer::*Read)(ByteView)>
  static size_t OnBytes(char* bytes, size_t, size_t count, void* self) {
    const auto read = [&](Transfer& transfer) { (transfer.*Read)({bytes, count}); };
    return Guarded(self, read) == 0 ? count : CURL_WRITEFUNC_ERROR;
  }

  void ReadHeadLine(ByteView line) {
    // A quick answer arrives before libcurl has reported what it sent.
    ReportSent(Info<curl_off_t>(CURLINFO_SIZE_UPLOAD_T));
    headSize_ += line.size();
    if (headSize_ > kMaxHeadSize) FailTooLarge();
    ResponseHead& head = response_.head;
    // Each answer in a chain of redirects begins with such a line. Clearing the headers here
    // leaves those of the last answer, whereas headSize_ goes on adding up over the whole chain.
    if (line.starts_with("HTTP/")) {
      statusLine_ = Text::FromGbk(WithoutBlanksAround(line));
      head.status = static_cast<int>(Info<long>(CURLINFO_RESPONSE_CODE));
      head.headers.clear();
    } else if (const size_t colon = line.find(':'); colon != line.npos) {
      head.headers.push_back(
          {std::string(line.substr(0, colon)), WithoutBlanksAround(line.substr(colon + 1))});
    }
  }

  void ReadBody(ByteView piece) {
    Bytes& body = response_.body;
    const auto announced =
        std::max<curl_off_t>(Info<curl_off_t>(CURLINFO_CONTENT_LENGTH_DOWNLOAD_T), 0);
    // Checked before appending, so the body never exceeds the limit. An announced length counts at
    // once: with a limit of 256 MiB, an answer announcing 300 MiB fails at its first piece. An
    // unknown length arrives as -1 and is taken as 0.
    if (std::max<size_t>(announced, body.size() + piece.size()) > request_.limits.bodySize) {
      FailTooLarge();
    }
    body += piece;
    ReportWork(Direction::kReceive, static_cast<int64_t>(body.size()), announced);
  }

  void ReportSent(int64_t sent) {
    // libcurl reports progress repeatedly, even when nothing has moved. For a body of 1000 bytes,
    // the counts 0, 400, 400, 1000 lead to reports of 400 and 1000, then to the end of the work.
    // Once receiving has begun, late counts must not reopen the sending.
    if (!request_.body || sent <= sent_ || work_ == Direction::kReceive) return;
    sent_ = sent;
    const auto total = static_cast<int64_t>(request_.body->size());
    ReportWork(Direction::kSend, sent, total);
    if (sent == total) EndWork();
  }

  void ReportWork(Direction direction, int64_t done, int64_t total) {
    if (!observer_) return;
    if (work_ != direction) {
      EndWork();
      work_ = direction;
      observer_->OnWorkBegin(direction, total);
    }
    observer_->OnWork(direction, done);
  }

  void EndWork() {
    // Needs no check of observer_, as work_ is set only where there is one.
    if (work_) observer_->OnWorkEnd(*work_);
    work_.reset();
  }

  void Tell(State state) {
    if (observer_) observer_->OnState(state, response_.head.host);
  }

  // A redirect may have led elsewhere.
  void LocateServer() {
    // The string belongs to libcurl; HeadFor copies what it needs. If the address cannot be
    // parsed, the former host and port stay.
    const char* url = Info<char*>(CURLINFO_EFFECTIVE_URL);
    if (const std::optional<ResponseHead> head = url ? HeadFor(url) : std::nullopt) {
      response_.head.host = head->host;
      response_.head.port = head->port;
    }
  }

  bool IsSuccess() const { return response_.head.status / 100 == 2; }

  [[noreturn]] void Fail(Failure kind, const Text& message) const {
    throw EHttpError(kind, message, response_.head);
  }
  [[noreturn]] void FailTooLarge() const { Fail(Failure::kTooLarge, "服务器返回的数据过大"_t); }

  [[noreturn]] void FailWith(CURLcode code) const {
    // Fail does not return, so no case runs on into the next.
    switch (code) {
      case CURLE_UNSUPPORTED_PROTOCOL:
        Fail(Failure::kOther, "服务器的回答或转向地址不是 http 或 https 协议"_t);
      case CURLE_TOO_MANY_REDIRECTS:
        Fail(Failure::kOther, "服务器转向次数过多"_t);
      case CURLE_COULDNT_RESOLVE_HOST:
        Fail(Failure::kUnknownHost, "找不到主机"_t);
      case CURLE_COULDNT_RESOLVE_PROXY:
        Fail(Failure::kUnknownHost, "找不到代理服务器"_t);
      case CURLE_COULDNT_CONNECT:
        if (Info<long>(CURLINFO_OS_ERRNO) == ECONNREFUSED) Fail(Failure::kRefused, "连接被拒绝"_t);
        Fail(Failure::kUnreachable, "无法连接到主机"_t);
      case CURLE_OPERATION_TIMEDOUT:
        // Covers all three limits: connecting, silence and total time.
        Fail(Failure::kTimeout, "连接超时"_t);
      case CURLE_PEER_FAILED_VERIFICATION:
        Fail(Failure::kTls, "服务器证书不受信任或与主机名不符"_t);
      case CURLE_SSL_CACERT_BADFILE:
        Fail(Failure::kTls, "无法读取受信任的证书文件"_t);
      case CURLE_SSL_CONNECT_ERROR:
        Fail(Failure::kTls, "无法建立安全连接"_t);
      case CURLE_GOT_NOTHING:
      case CURLE_PARTIAL_FILE:
      case CURLE_RECV_ERROR:
      case CURLE_SEND_ERROR:
        Fail(Failure::kDisconnected, "对方断开连接"_t);
      default:
        Fail(Failure::kOther, Text::FromUtf8(PQ_CURL(curl_easy_strerror)(code)));
    }
  }

  const Request& request_;
  Observer* observer_;
  Response response_;
  Text statusLine_;
  size_t headSize_ = 0;
  int64_t sent_ = 0;
  std::optional<Direction> work_;  // What the observer was told has begun and not yet ended.
  std::exception_ptr interruption_;
  Owned<curl_slist, FreeList> headerLines_;
  Owned<CURL, FreeTransfer> curl_;  // Last: it refers to all of the above.
};

}  // namespace

Bytes ResponseHead::HeaderValue(std::string_view name) const {
  const Text wanted = Text::FromGbk(name);
  for (const Header& header : headers) {
    if (SameText(Text::FromGbk(header.name), wanted)) return header.value;
  }
  return {};
}

Response Send(const Request& request, Observer* observer) {
  // The handle lives for one request, so connections are not reused between calls.
  return Transfer(request, observer).Run();
}

}  // namespace pq::http
