#include "base/pqResource.h"

#include "platform/desktop/application.h"

namespace pq::pqResource {
namespace {

constexpr const char* kStandardPapers[] = {
    "Letter, 8 1/2 x 11\"",
    "Letter small, 8 1/2 x 11\"",
    "Tabloid, 11 x 17\"",
    "Ledger, 17 x 11\"",
    "Legal, 8 1/2 x 14\"",
    "Statement, 5 1/2 x 8 1/2\"",
    "Executive, 7 1/4 x 10 1/2\"",
    "A3 297 x 420 mm",
    "A4 210 x 297 mm",
    "A4 small sheet, 210 x 297 mm",
    "A5 148 x 210 mm",
    "B4 250 x 354 mm",
    "B5 182 x 257 mm",
    "Folio, 8 1/2 x 13\"",
    "Quarto Sheet, 215 x 275 mm",
    "10 x 14\"",
    "11 x 17\"",
    "Note, 8 1/2 x 11\"",
    "9 Envelope, 3 7/8 x 8 7/8\"",
    "#10 Envelope, 4 1/8  x 9 1/2\"",
    "#11 Envelope, 4 1/2 x 10 3/8\"",
    "#12 Envelope, 4 3/4 x 11\"",
    "#14 Envelope, 5 x 11 1/2\"",
    "C Sheet, 17 x 22\"",
    "D Sheet, 22 x 34\"",
    "E Sheet, 34 x 44\"",
    "DL Envelope, 110 x 220 mm",
    "C5 Envelope, 162 x 229 mm",
    "C3 Envelope,  324 x 458 mm",
    "C4 Envelope,  229 x 324 mm",
    "C6 Envelope,  114 x 162 mm",
    "C65 Envelope, 114 x 229 mm",
    "B4 Envelope,  250 x 353 mm",
    "B5 Envelope,  176 x 250 mm",
    "B6 Envelope,  176 x 125 mm",
    "Italy Envelope, 110 x 230 mm",
    "Monarch Envelope, 3 7/8 x 7 1/2\"",
    "6 3/4 Envelope, 3 5/8 x 6 1/2\"",
    "US Std Fanfold, 14 7/8 x 11\"",
    "GeCC_an Std Fanfold, 8 1/2 x 12\"",
    "GeCC_an Legal Fanfold, 8 1/2 x 13\"",
    "B4 (ISO) 250 x 353 mm",
    "Japanese Postcard 100 x 148 mm",
    "9 x 11\"",
    "10 x 11\"",
    "15 x 11\"",
    "Envelope Invite 220 x 220 mm",
    "Letter Extra 9/275 x 12\"",
    "Legal Extra 9/275 x 15\"",
    "Tabloid Extra 11.69 x 18\"",
    "A4 Extra 9.27 x 12.69\"",
    "Letter Transverse 8/275 x 11\"",
    "A4 Transverse 210 x 297 mm",
    "Letter Extra Transverse 9/275 x 12\"",
    "SuperASuperAA4 227 x 356 mm",
    "SuperBSuperBA3 305 x 487 mm",
    "Letter Plus 8.5 x 12.69\"",
    "A4 Plus 210 x 330 mm",
    "A5 Transverse 148 x 210 mm",
    "B5 (JIS) Transverse 182 x 257 mm",
    "A3 Extra 322 x 445 mm",
    "A5 Extra 174 x 235 mm",
    "B5 (ISO) Extra 201 x 276 mm",
    "A2 420 x 594 mm",
    "A3 Transverse 297 x 420 mm",
    "A3 Extra Transverse 322 x 445 mm",
    "自定义",
};

constexpr const char* kChinesePapers[] = {
    "16开(18.4 x 26 厘米)",
    "32开(13 x 18.4 厘米)",
    "大32开(14 x 20.3 厘米)",
    "宽行连续纸",
    "窄行连续纸",
    "天章80系列",
    "933/2400",
};

constexpr std::pair<int, const char*> kTexts[] = {
    {kPrintPageFailed, "打印页面%d出错,指定的文件不存在或者是格式不正确。"},
    {kDefaultPrinter, "默认打印机"},
    {kDefaultJobTitle, "报表打印正在处理中..."},
    {kDefaultBin, "缺省"},
    {kCustomPaper, "自定义纸张"},
    {kVirtualPrinter, "虚拟打印机"},
    {kUntitledJob, "QVK打印"},
    {kAbout, "Pressel 单据打印组件"},
    {kWrongSetting, "%s你的设置有错，请修改！"},
};

const char* Find(int id) {
  if (id >= kFirstStandardPaper && id - kFirstStandardPaper < std::ssize(kStandardPapers)) {
    return kStandardPapers[id - kFirstStandardPaper];
  }
  if (id >= kFirstChinesePaper && id - kFirstChinesePaper < std::ssize(kChinesePapers)) {
    return kChinesePapers[id - kFirstChinesePaper];
  }
  for (const auto& [known, text] : kTexts) {
    if (known == id) return text;
  }
  return "";
}

}  // namespace

Text LoadResString(int id) { return Text::FromUtf8(Find(id)); }

void SetCompText(QObject& component, const char* propertyName, int id) {
  const Text text = LoadResString(id);
  if (!text.IsEmpty()) desktop::SetTextProperty(component, propertyName, text);
}

}  // namespace pq::pqResource
