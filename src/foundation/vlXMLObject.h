// An XML document as a tree of objects: each element is an object of the class registered for its
// name, each attribute one of that object's properties.
#pragma once

#include <functional>

#include "foundation/vlClasses.h"
#include "foundation/vlXMLWriter.h"
#include "platform/files/path.h"
#include "platform/xml/xmlReader.h"

namespace pq::vlXMLObject {

struct Property {
  // The property that is simply this field.
  static Property Of(const Text& name, Text& field);
  static Property Of(const Text& name, int32_t& field);

  Text name;  // Compared without regard to case.
  std::function<Text()> get;
  std::function<void(const Text&)> set;  // Without one the property is not written.
  bool omittedWhenEmpty = false;         // So that documents without it stay as they were.
};

class TvlXMLObject;

// A descendant has a default constructor.
class TvlXMLElementObject {
 public:
  virtual ~TvlXMLElementObject() = default;

  // The name under which the class is registered and named in messages.
  virtual Text ClassName() const = 0;
  // In the order in which they are written. The one called "Text" receives the element's text.
  virtual std::vector<Property> Properties() { return {}; }
  // The element's end tag has been read.
  virtual void Loaded() {}

  // Also gives the child its Parent and Owner.
  virtual TvlXMLElementObject& AddChild(std::unique_ptr<TvlXMLElementObject> child);
  TvlXMLElementObject& GetChild(int index) const { return Children.GetItem(index); }
  int ChildCount() const { return Children.Count(); }

  TvlXMLObject* Owner = nullptr;
  Text Name;  // Empty for an element made in code, until it is written.
  int Line = 0;
  int Column = 0;
  TvlXMLElementObject* Parent = nullptr;
  vlClasses::TvlObjectList<TvlXMLElementObject> Children;
};

using ElementClassRef = vlClasses::ClassRef<TvlXMLElementObject>;

template <class Element>
ElementClassRef ClassOf() {
  return ElementClassRef::Of<Element>(Element().ClassName());
}

enum class Whitespace { kIgnore, kKeep };
enum class Declaration { kWithout, kWith };

// A descendant's constructor sets RootClass and fills ClassMap:
//   ClassMap.RegisterClass("Style"_t, ClassOf<TpqTemplateStyleEntity>());
// A load that fails keeps the objects made so far.
class TvlXMLObject {
 public:
  virtual ~TvlXMLObject() = default;

  virtual void LoadFromFile(const Path& file, Whitespace whitespace = Whitespace::kIgnore);
  void LoadFromStream(ByteView document, Whitespace whitespace = Whitespace::kIgnore);
  void LoadFromText(const Text& text, Whitespace whitespace);
  void LoadFromString(const Text& text) { LoadFromText(text, Whitespace::kIgnore); }

  // Replaces the file atomically.
  virtual void SaveToFile(const Path& file);
  virtual Bytes SaveToStream();
  virtual void WriteTo(TvlXMLWriter& writer, Declaration declaration);
  static void WriteElement(TvlXMLWriter& writer, TvlXMLElementObject& element);
  static Text ElementText(TvlXMLElementObject& element);

  // Both throw for what is not registered.
  const ElementClassRef& ElementClass(const Text& name) const;
  Text ElementName(const Text& className) const;
  TvlXMLElementObject& CreateRoot();
  std::unique_ptr<TvlXMLElementObject> CreateElement(const Text& name, xml::Position at = {});

  static Text GetPropText(TvlXMLElementObject& object, const Text& name);
  // Trims the name and the value.
  static void SetPropText(TvlXMLElementObject& object, const Text& name, const Text& value);

  std::unique_ptr<TvlXMLElementObject> Root;

 protected:
  // A whole document has been read.
  virtual void Loaded() {}

  ElementClassRef RootClass;
  vlClasses::TvlClassMap<TvlXMLElementObject> ClassMap;
};

}  // namespace pq::vlXMLObject
