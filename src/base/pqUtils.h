// What the report layers share: the settings file, the data folder, template names, the watermark
// and numbers in Chinese. Safe on any thread.
#pragma once

#include <initializer_list>

#include "base/chineseNumbers.h"
#include "base/config.h"
#include "platform/files/path.h"

class QWidget;

namespace pq::pqUtils {

// Folders end in a separator; nothing here creates one.

// Empty means "data". Throws for a name that leaves the library's folder, and keeps the former one.
void SetDataDirName(const Text& name);
Path DataDir();
Path TempDir();
Path UpdateQvkDir();

// The file-name part of `name` without its extension and its two-digit style number, then the
// number of `styleIndex` (none for 0, "02" for 1), a dot and `ext`.
Text MakeTemplateName(const Text& name, const Text& ext, int styleIndex, int digits = 2);

// The host's text, or else the configured one.
Text GetWatermarkText();
void SetWatermarkText(const Text& text);
bool HasWatermark();
bool ShowPreviewWatermark();
bool TopLeftWatermark();
// Also writes the settings file.
void SetTopLeftWatermark(bool value);
void LoadWatermarkSettings();
// Unscrambles a text such as the host's watermark configuration. Throws when it is not hexadecimal.
Text DecodeHexText(const Text& text);
Text WatermarkKeyName();

// Disabled controls are greyed.
void EnableControls(std::initializer_list<QWidget*> controls, bool enabled);
// The sorted names in `dir` (empty: the host's folder) that match a mask with * and ?, in any case.
std::vector<Path> ListFiles(const Path& dir, const Text& mask);
// "150%" gives 150. -1 for a blank text, 100 for anything outside 25 to 300.
int ParsePercent(const Text& text);

}  // namespace pq::pqUtils
