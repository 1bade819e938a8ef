/*
 * Turns each call on the template service into a request message and its reply into a result. A
 * method begins the call by name, writes the arguments in a fixed order, dispatches, reads the
 * answer and then checks that nothing is left of it. The client creates the proxies through a
 * factory and hands them out under the service's interface.
 */
#include "store/pqServiceProx.h"

namespace pq::pqServiceProx {
namespace {

using vlROProxy::TvlROProxy;

class TmrMQReptServiceProxy final : public TvlROProxy, public ImrMQReptService {
 public:
  using TvlROProxy::TvlROProxy;

  Text GetInterfaceName() const override { return "mrMQReptService"_t; }

  Text WhoAmI() override { return CallForText("WhoAmI"_t); }
  Text GetTemplateListData() override { return CallForText("GetTemplateListData"_t); }

  int32_t CommitTemplate(const Text& templateName, int32_t styleIndex, const Text& styleName,
                         const Text& author, ByteView reportData, ByteView posData) override {
    remote::Message& call = BeginCall("CommitTemplate"_t);
    call.WriteText(templateName);
    call.WriteInteger(styleIndex);
    call.WriteText(styleName);
    call.WriteText(author);
    call.WriteBlock(reportData);
    call.WriteBlock(posData);
    remote::Reply reply = Dispatch();
    const int32_t version = reply.ReadInteger();
    reply.ExpectEnd();
    return version;
  }

  CheckedOutStyle CheckOutTemplate(const Text& templateName, int32_t styleIndex) override {
    remote::Message& call = BeginCall("CheckOutTemplate"_t);
    call.WriteText(templateName);
    call.WriteInteger(styleIndex);
    remote::Reply reply = Dispatch();
    // Braces evaluate their initializers from left to right, so the fields are read in the order
    // of the reply. Reordering the members of the struct would change what is read into them.
    CheckedOutStyle style{.version = reply.ReadInteger(),
                          .lastAuthor = reply.ReadText(),
                          .reportData = reply.ReadBlock(),
                          .posData = reply.ReadBlock()};
    reply.ExpectEnd();
    return style;
  }

 private:
  Text CallForText(const Text& method) {
    BeginCall(method);
    remote::Reply reply = Dispatch();
    Text result = reply.ReadText();
    reply.ExpectEnd();
    return result;
  }
};

}  // namespace

ImrMQReptService& TpqROClient::GetReportService(const Text& host, int port) {
  // The cast is unchecked. It holds because GetProxyClass makes this client's proxies of exactly
  // this class, so the two must change together.
  return static_cast<TmrMQReptServiceProxy&>(GetService(host, port));
}

TpqROClient::ProxyClass TpqROClient::GetProxyClass() const {
  return
      [](remote::Message& message, const remote::Channel& channel) -> std::unique_ptr<TvlROProxy> {
        return std::make_unique<TmrMQReptServiceProxy>(message, channel);
      };
}

}  // namespace pq::pqServiceProx
