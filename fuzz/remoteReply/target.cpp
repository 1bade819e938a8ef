// A reply of the template server, read as the answer to each of its calls.
#include "harness/harness.h"
#include "platform/remote/message.h"
#include "store/pqXMLTemplate.h"

namespace pq::fuzz {
namespace {

void ReadVersion(remote::Reply reply) {
  reply.ReadInteger();
  reply.ExpectEnd();
}

void ReadStyle(remote::Reply reply) {
  reply.ReadInteger();
  reply.ReadText();
  reply.ReadBlock();
  reply.ReadBlock();
  reply.ExpectEnd();
}

void ReadVersionList(remote::Reply reply) {
  pqXMLTemplate::TpqXMLTemplate list;
  list.LoadFromString(reply.ReadText());
  for (const auto* entry : list.Templates()) {
    list.FindTemplate(entry->TemplateName());
    for (const auto* style : entry->Styles()) style->GetVersionText();
  }
  // What the server says ends up in the user's own list, which must stay readable.
  pqXMLTemplate::TpqXMLTemplate copy;
  const Bytes saved = list.SaveToStream();
  Require(Succeeds([&] { copy.LoadFromStream(saved); }), "a saved version list loads");
}

}  // namespace

bool Run(ByteView input) {
  bool isRead = false;
  for (const auto read : {ReadVersion, ReadStyle, ReadVersionList}) {
    isRead |= Succeeds([&] { read(remote::Reply(input)); });
  }
  return isRead;
}

}  // namespace pq::fuzz
