// A version list: which version of each style was last exchanged with the template server. The user
// has one in the data folder, and the server sends its own.
#pragma once

#include <optional>

#include "foundation/vlXMLObject.h"

namespace pq::pqXMLTemplate {

// The element "Style".
class TpqTemplateStyleEntity final : public vlXMLObject::TvlXMLElementObject {
 public:
  Text ClassName() const override { return "TpqTemplateStyleEntity"_t; }
  std::vector<vlXMLObject::Property> Properties() override;

  // Where a list holds the style's own entry ("3:12:00 班" for index 2), only its number goes.
  void Loaded() override;

  // The description, whole.
  const Text& StyleName() const { return styleName_; }
  void SetStyleName(const Text& description) { styleName_ = description; }
  // 0 for a style that was never committed.
  int32_t CommittedVersion() const { return committedVersion_; }
  // Also sets CommittedTime to now.
  void SetCommittedVersion(int32_t version);
  // Version 12 reads "1.2 (2024-05-01 13:45:10)".
  Text GetVersionText() const;
  // In the user's list: the index of the server's style that this one came from or went to, where
  // that is another than its own. Lists without it pair each style with the server's of its index.
  const std::optional<int32_t>& SharedStyleIndex() const { return sharedStyleIndex_; }
  void SetSharedStyleIndex(int32_t index);
  // As if the style had never been exchanged.
  void Forget();

  int32_t StyleIndex = 0;
  Text CheckSum;
  Text LastAuthor;  // A computer's name.
  Text CommittedTime;

 private:
  Text styleName_;
  std::optional<Text> listedStyleName_;  // As read, until the element ends.
  int32_t committedVersion_ = 0;
  std::optional<int32_t> sharedStyleIndex_;
};

// The element "Template".
class TpqTemplateEntity final : public vlXMLObject::TvlXMLElementObject {
 public:
  Text ClassName() const override { return "TpqTemplateEntity"_t; }
  std::vector<vlXMLObject::Property> Properties() override;

  const Text& TemplateName() const { return templateName_; }
  // Keeps what precedes ".QVK".
  void SetTemplateName(const Text& name);
  std::vector<TpqTemplateStyleEntity*> Styles() const;
  TpqTemplateStyleEntity* FindStyle(int styleIndex) const;

  int32_t StyleIndex = 0;  // Only carried through.

 private:
  Text templateName_;
};

// The root element, "Templates".
class TpqTemplateEntities final : public vlXMLObject::TvlXMLElementObject {
 public:
  Text ClassName() const override { return "TpqTemplateEntities"_t; }

  std::vector<TpqTemplateEntity*> Templates() const;
  // `name` is without ".QVK", in any case.
  TpqTemplateEntity* FindTemplate(const Text& name) const;
};

enum class CreateIfMissing { kNo, kYes };

// It has no document until one is loaded. Searches give null for what is not there; the elements
// live until the next load.
class TpqXMLTemplate final : public vlXMLObject::TvlXMLObject {
 public:
  TpqXMLTemplate();

  // Reads FileName in the data folder. A missing file gives an empty list.
  void Load();
  // The list does not notice changes by itself.
  void SetModified() { modified_ = true; }
  // Replaces the file that Load read, atomically.
  void SaveIfModified();

  TpqTemplateEntity& AddTemplate();
  TpqTemplateStyleEntity& AddStyle(TpqTemplateEntity& parent);
  std::vector<TpqTemplateEntity*> Templates() const { return Entities().Templates(); }
  TpqTemplateEntity* FindTemplate(const Text& name) const { return Entities().FindTemplate(name); }
  TpqTemplateStyleEntity* FindStyle(const Text& templateName, int styleIndex,
                                    CreateIfMissing create = CreateIfMissing::kNo);

  static Text NormalizeTemplateName(const Text& name);
  // A list may hold a style's entry ("3:Invoice:A" for index 2) in place of its description
  // ("Invoice:A"). Any other number and colon belong to the description.
  static Text NormalizeStyleName(int styleIndex, const Text& name);
  // How a list keeps a style's description, so that NormalizeStyleName gives it back whole.
  static Text StyleNameText(int styleIndex, const Text& description);
  static Text StreamCheckSum(ByteView style);

  Path FileName = "ZOVO.xml";

 private:
  TpqTemplateEntities& Entities() const;

  bool modified_ = false;
  Path file_;
};

}  // namespace pq::pqXMLTemplate
