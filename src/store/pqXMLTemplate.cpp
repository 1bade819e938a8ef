/*
 * Keeps a version list as a tree of XML elements, templates under a root and styles under
 * templates, and finds or adds entries in it. Elements describe their attributes as pairs of
 * getter and setter, which serve both reading and writing. Load settles the path that
 * SaveIfModified later writes to, and a save does nothing unless the list was marked as modified
 * since. Lookups need a root, so a list has to be loaded or filled first.
 */
#include "store/pqXMLTemplate.h"

#include "base/pqUtils.h"
#include "foundation/vlUtils.h"
#include "platform/digest/md5.h"
#include "platform/files/files.h"
#include "platform/text/numbers.h"
#include "store/styleEntries.h"

namespace pq::pqXMLTemplate {
namespace {

using vlXMLObject::ClassOf;
using vlXMLObject::Property;
using vlXMLObject::TvlXMLElementObject;

// An element in the wrong place is passed over.
template <class Element>
std::vector<Element*> ChildrenOf(const TvlXMLElementObject& parent) {
  // The vector is new but its pointers are not owned: the elements belong to the parent.
  std::vector<Element*> children;
  for (TvlXMLElementObject* child : parent.Children) {
    if (auto* element = dynamic_cast<Element*>(child)) children.push_back(element);
  }
  return children;
}

template <class Element>
Element& AppendTo(TvlXMLElementObject& parent) {
  return static_cast<Element&>(parent.AddChild(std::make_unique<Element>()));
}

// One control character, say in an author's name from the server, would make the file unreadable.
Text WithoutControlCharacters(const Text& text) {
  Text clean;
  // The cast matters where char is signed: the bytes of Chinese characters in GBK would be
  // negative, hence below a space, and would be blanked. Tabs and line breaks become spaces too.
  for (const char byte : text.Gbk()) clean += static_cast<unsigned char>(byte) < ' ' ? ' ' : byte;
  return clean;
}

Property TextProperty(const Text& name, const Text& field, std::function<void(const Text&)> set) {
  // The getter keeps a reference to the field, so the property must not outlive the entity.
  return {name, [&field] { return WithoutControlCharacters(field); }, std::move(set)};
}

}  // namespace

// The time follows the version, whose setter would otherwise overwrite it on reading.
std::vector<Property> TpqTemplateStyleEntity::Properties() {
  return {
      Property::Of("StyleIndex"_t, StyleIndex),
      {"StyleName"_t,
       [this] {
         return WithoutControlCharacters(TpqXMLTemplate::StyleNameText(StyleIndex, styleName_));
       },
       [this](const Text& name) { listedStyleName_ = name; }},
      Property::Of("CheckSum"_t, CheckSum),
      TextProperty("LastAuthor"_t, LastAuthor, [this](const Text& name) { LastAuthor = name; }),
      {"CommittedVersion"_t, [this] { return IntText(committedVersion_); },
       [this](const Text& version) { SetCommittedVersion(ToInt(version)); }},
      Property::Of("CommittedTime"_t, CommittedTime),
      {.name = "SharedStyleIndex"_t,
       .get = [this] { return sharedStyleIndex_ ? IntText(*sharedStyleIndex_) : Text(); },
       .set = [this](const Text& index) { SetSharedStyleIndex(ToInt(index)); },
       .omittedWhenEmpty = true},
  };
}

// The style's number is known only when all attributes have been read, in whatever order.
void TpqTemplateStyleEntity::Loaded() {
  // An entry that was made in memory, or read without a name, has nothing waiting here and keeps
  // the name it has.
  if (!listedStyleName_) return;
  styleName_ = TpqXMLTemplate::NormalizeStyleName(StyleIndex, *listedStyleName_);
  listedStyleName_.reset();
}

void TpqTemplateStyleEntity::SetSharedStyleIndex(int32_t index) {
  // An empty record means the style's own index. For style 2, setting 2 clears the record and
  // setting 5 keeps 5, so the attribute is written only where the numbers differ.
  sharedStyleIndex_ = index == StyleIndex ? std::nullopt : std::optional(index);
}

void TpqTemplateStyleEntity::Forget() {
  // StyleIndex is left alone and the element stays in the list, so the same entry can be filled
  // again later.
  styleName_ = {};
  CheckSum = {};
  LastAuthor = {};
  committedVersion_ = 0;
  CommittedTime = {};
  sharedStyleIndex_.reset();
}

void TpqTemplateStyleEntity::SetCommittedVersion(int32_t version) {
  committedVersion_ = version;
  // The time is this machine's at the moment of the call, not one that the server sent.
  CommittedTime = DateTimeText(Now());
}

Text TpqTemplateStyleEntity::GetVersionText() const {
  // The last digit is split off: version 23 shows as 2.3 and version 7 as 0.7.
  return Format("%d.%d (%s)"_t, committedVersion_ / 10, committedVersion_ % 10, CommittedTime);
}

std::vector<Property> TpqTemplateEntity::Properties() {
  return {
      TextProperty("TemplateName"_t, templateName_,
                   [this](const Text& name) { SetTemplateName(name); }),
      Property::Of("StyleIndex"_t, StyleIndex),
  };
}

void TpqTemplateEntity::SetTemplateName(const Text& name) {
  templateName_ = TpqXMLTemplate::NormalizeTemplateName(name);
}

std::vector<TpqTemplateStyleEntity*> TpqTemplateEntity::Styles() const {
  return ChildrenOf<TpqTemplateStyleEntity>(*this);
}

TpqTemplateStyleEntity* TpqTemplateEntity::FindStyle(int styleIndex) const {
  for (TpqTemplateStyleEntity* style : Styles()) {
    // Should a list hold the same index twice, the first entry is the one that counts.
    if (style->StyleIndex == styleIndex) return style;
  }
  return nullptr;
}

std::vector<TpqTemplateEntity*> TpqTemplateEntities::Templates() const {
  return ChildrenOf<TpqTemplateEntity>(*this);
}

TpqTemplateEntity* TpqTemplateEntities::FindTemplate(const Text& name) const {
  for (TpqTemplateEntity* entity : Templates()) {
    // The stored name has lost its ".QVK" and `name` is not normalized here, so callers have to
    // pass it without the extension.
    if (SameText(entity->TemplateName(), name)) return entity;
  }
  return nullptr;
}

TpqXMLTemplate::TpqXMLTemplate() {
  RootClass = ClassOf<TpqTemplateEntities>();
  ClassMap.RegisterClass("Templates"_t, RootClass);
  ClassMap.RegisterClass("Template"_t, ClassOf<TpqTemplateEntity>());
  ClassMap.RegisterClass("Style"_t, ClassOf<TpqTemplateStyleEntity>());
}

void TpqXMLTemplate::Load() {
  const Path folder = pqUtils::DataDir();
  vlUtils::ForceDir(folder);
  file_ = folder / FileName;
  // Loading drops changes that were not saved, so the mark goes with them.
  modified_ = false;
  if (files::IsFile(file_)) {
    LoadFromFile(file_);
  } else {
    // Without a file the list starts with an empty root, which the lookups need. The file itself
    // appears with the first save.
    CreateRoot();
  }
}

void TpqXMLTemplate::SaveIfModified() {
  if (!modified_) return;
  SaveToFile(file_);
  // Cleared only after the write, so that a save that throws can be tried again.
  modified_ = false;
}

TpqTemplateEntity& TpqXMLTemplate::AddTemplate() { return AppendTo<TpqTemplateEntity>(Entities()); }

TpqTemplateStyleEntity& TpqXMLTemplate::AddStyle(TpqTemplateEntity& parent) {
  return AppendTo<TpqTemplateStyleEntity>(parent);
}

TpqTemplateStyleEntity* TpqXMLTemplate::FindStyle(const Text& templateName, int styleIndex,
                                                  CreateIfMissing create) {
  TpqTemplateEntity* parent = FindTemplate(templateName);
  TpqTemplateStyleEntity* style = parent ? parent->FindStyle(styleIndex) : nullptr;
  // With kYes the result is never null: whichever of template and style is missing gets added
  // below.
  if (style != nullptr || create == CreateIfMissing::kNo) return style;

  if (parent == nullptr) {
    parent = &AddTemplate();
    parent->SetTemplateName(templateName);
  }
  style = &AddStyle(*parent);
  // Set at once, because the next lookup finds the entry by this number.
  style->StyleIndex = styleIndex;
  return style;
}

Text TpqXMLTemplate::NormalizeTemplateName(const Text& name) {
  // Lower case serves the search only, and the result keeps its spelling: "Sales.QVK" gives
  // "Sales". The cut is at the first match, so "A.qvk.B" gives "A".
  return name.Left(name.Lower().Find(".qvk"_t));
}

Text TpqXMLTemplate::NormalizeStyleName(int styleIndex, const Text& name) {
  return pqStore::DescriptionOf(name, styleIndex);
}

// One that begins as an entry does is kept as one, which readers that take off all up to the first
// colon read right too.
Text TpqXMLTemplate::StyleNameText(int styleIndex, const Text& description) {
  // For style 1 the description "3:A" is written as "2:3:A", so taking off the first number leaves
  // "3:A" and not "A".
  return pqStore::LooksLikeEntry(description) ? pqStore::MakeEntry(styleIndex, description)
                                              : description;
}

// Covers the raw bytes, so styles match only when they are serialized identically.
Text TpqXMLTemplate::StreamCheckSum(ByteView style) { return digest::Md5(style); }

TpqTemplateEntities& TpqXMLTemplate::Entities() const {
  Assert(Root != nullptr);
  // Unchecked, and right as long as the constructor sets RootClass to this class.
  return static_cast<TpqTemplateEntities&>(*Root);
}

}  // namespace pq::pqXMLTemplate
