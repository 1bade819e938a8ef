#include "foundation/vlXMLObject.h"

#include "platform/files/files.h"
#include "platform/text/numbers.h"

namespace pq::vlXMLObject {
namespace {

std::optional<Property> FindProperty(TvlXMLElementObject& object, const Text& name) {
  for (Property& property : object.Properties()) {
    if (SameText(property.name, name)) return std::move(property);
  }
  return std::nullopt;
}

Property RequireProperty(TvlXMLElementObject& object, const Text& name) {
  if (auto property = FindProperty(object, name)) return std::move(*property);
  throw Exception(Format("属性“%s”不存在"_t, name));
}

class TvlSAXToObjectHandler final : public xml::Handler {
 public:
  TvlSAXToObjectHandler(TvlXMLObject& document, Whitespace whitespace)
      : document_(document), whitespace_(whitespace) {}

  void StartDocument(const xml::Locator& locator) override {
    locator_ = &locator;
    document_.CreateRoot();
  }

  void StartElement(const xml::Element& element) override {
    TvlXMLElementObject& object =
        open_.IsEmpty()
            ? *document_.Root
            : open_.Peek().AddChild(document_.CreateElement(element.name, locator_->Where()));
    for (const xml::Attribute& attribute : element.attributes) {
      TvlXMLObject::SetPropText(object, attribute.name, attribute.value);
    }
    open_.Push(object);
  }

  void Characters(const Text& text) override {
    // The indentation between elements is no text, whatever the caller asked.
    const bool keepsBlanks =
        whitespace_ == Whitespace::kKeep && FindProperty(open_.Peek(), "Text"_t);
    if (keepsBlanks || !text.Trimmed().IsEmpty()) {
      TvlXMLObject::SetPropText(open_.Peek(), "Text"_t, text);
    }
  }

  void EndElement(const Text&) override { open_.Pop().Loaded(); }

 private:
  TvlXMLObject& document_;
  Whitespace whitespace_;
  const xml::Locator* locator_ = nullptr;
  vlClasses::TvlObjectStack<TvlXMLElementObject> open_;
};

}  // namespace

Property Property::Of(const Text& name, Text& field) {
  return {name, [&field] { return field; }, [&field](const Text& value) { field = value; }};
}

Property Property::Of(const Text& name, int32_t& field) {
  return {name, [&field] { return IntText(field); },
          [&field](const Text& value) { field = ToInt(value); }};
}

TvlXMLElementObject& TvlXMLElementObject::AddChild(std::unique_ptr<TvlXMLElementObject> child) {
  child->Parent = this;
  if (Owner != nullptr) child->Owner = Owner;
  return Children.Add(std::move(child));
}

void TvlXMLObject::LoadFromFile(const Path& file, Whitespace whitespace) {
  if (!files::IsFile(file)) throw Exception(Format("文件“%s”不存在"_t, FromPath(file)));
  LoadFromStream(files::Read(file), whitespace);
}

void TvlXMLObject::LoadFromStream(ByteView document, Whitespace whitespace) {
  TvlSAXToObjectHandler handler(*this, whitespace);
  xml::Parse(document, handler);
  Loaded();
}

void TvlXMLObject::LoadFromText(const Text& text, Whitespace whitespace) {
  LoadFromStream(text.Gbk(), whitespace);
}

void TvlXMLObject::SaveToFile(const Path& file) { files::ReplaceAtomically(file, SaveToStream()); }

Bytes TvlXMLObject::SaveToStream() {
  TvlXMLWriter writer;
  WriteTo(writer, Declaration::kWith);
  return writer.Output().Gbk();
}

void TvlXMLObject::WriteTo(TvlXMLWriter& writer, Declaration declaration) {
  Assert(Root != nullptr);
  if (declaration == Declaration::kWith) writer.WriteDeclaration();
  WriteElement(writer, *Root);
}

void TvlXMLObject::WriteElement(TvlXMLWriter& writer, TvlXMLElementObject& element) {
  if (element.Name.IsEmpty()) {
    Assert(element.Owner != nullptr);
    element.Name = element.Owner->ElementName(element.ClassName());
  }
  writer.StartElement(element.Name);
  for (const Property& property : element.Properties()) {
    if (!property.set) continue;
    const Text value = GetPropText(element, property.name);
    if (!value.IsEmpty() || !property.omittedWhenEmpty) writer.WriteAttribute(property.name, value);
  }
  for (TvlXMLElementObject* child : element.Children) WriteElement(writer, *child);
  writer.EndElement();
}

Text TvlXMLObject::ElementText(TvlXMLElementObject& element) {
  TvlXMLWriter writer;
  WriteElement(writer, element);
  return writer.Output();
}

const ElementClassRef& TvlXMLObject::ElementClass(const Text& name) const {
  if (const ElementClassRef* found = ClassMap.FindClass(name)) return *found;
  throw Exception(Format("没有定义“%s”节点对应的类"_t, name));
}

Text TvlXMLObject::ElementName(const Text& className) const {
  if (auto name = ClassMap.FindName(className)) return *name;
  throw Exception(Format("没有定义类“%s”对应的节点"_t, className));
}

TvlXMLElementObject& TvlXMLObject::CreateRoot() {
  if (RootClass.create == nullptr) throw Exception("TmrXMLConfig.RootClass 属性必须指定"_t);
  Root = RootClass.create();
  Root->Owner = this;
  return *Root;
}

std::unique_ptr<TvlXMLElementObject> TvlXMLObject::CreateElement(const Text& name,
                                                                 xml::Position at) {
  auto element = ElementClass(name).create();
  element->Owner = this;
  element->Name = name;
  element->Line = at.line;
  element->Column = at.column;
  return element;
}

Text TvlXMLObject::GetPropText(TvlXMLElementObject& object, const Text& name) {
  return WithErrorPrefix(Format("获取“%s.%s”失败："_t, object.ClassName(), name),
                         [&] { return RequireProperty(object, name).get(); });
}

void TvlXMLObject::SetPropText(TvlXMLElementObject& object, const Text& name, const Text& value) {
  WithErrorPrefix(Format("设置“%s.%s=%s”失败："_t, object.ClassName(), name, value), [&] {
    const Property property = RequireProperty(object, name.Trimmed());
    if (!property.set) throw Exception("属性是只读的"_t);
    property.set(value.Trimmed());
  });
}

}  // namespace pq::vlXMLObject
