// What a queue offers, in our terms.
#include <cstdlib>
#include <optional>
#include <span>

#include "platform/spooler/cups.h"
#include "platform/spooler/cupsConnection.h"

namespace pq::spooler::cups {
namespace {

struct Known {
  std::string_view keyword;
  int id;
  std::string_view caption = "";
};

constexpr Known kStandardPapers[] = {
    {"na_letter_8.5x11in", 1},
    {"na_ledger_11x17in", 3},
    {"na_legal_8.5x14in", 5},
    {"na_invoice_5.5x8.5in", 6},
    {"na_executive_7.25x10.5in", 7},
    {"iso_a3_297x420mm", 8},
    {"iso_a4_210x297mm", 9},
    {"iso_a5_148x210mm", 11},
    {"jis_b4_257x364mm", 12},
    {"jis_b5_182x257mm", 13},
    {"na_foolscap_8.5x13in", 14},
    {"na_quarto_8.5x10.83in", 15},
    {"na_10x14_10x14in", 16},
    {"na_number-9_3.875x8.875in", 19},
    {"na_number-10_4.125x9.5in", 20},
    {"na_number-11_4.5x10.375in", 21},
    {"na_number-12_4.75x11in", 22},
    {"na_number-14_5x11.5in", 23},
    {"na_c_17x22in", 24},
    {"na_d_22x34in", 25},
    {"na_e_34x44in", 26},
    {"iso_dl_110x220mm", 27},
    {"iso_c5_162x229mm", 28},
    {"iso_c3_324x458mm", 29},
    {"iso_c4_229x324mm", 30},
    {"iso_c6_114x162mm", 31},
    {"iso_c6c5_114x229mm", 32},
    {"iso_b5_176x250mm", 34},
    {"om_italian_110x230mm", 36},
    {"na_monarch_3.875x7.5in", 37},
    {"na_personal_3.625x6.5in", 38},
    {"na_fanfold-eur_8.5x12in", 40},
    {"iso_b4_250x353mm", 42},
    {"jpn_hagaki_100x148mm", 43},
    {"na_9x11_9x11in", 44},
    {"na_10x11_10x11in", 45},
    {"om_invite_220x220mm", 47},
    {"na_letter-extra_9.5x12in", 50},
    {"na_legal-extra_9.5x15in", 51},
    {"iso_a4-extra_235.5x322.3mm", 53},
    {"na_super-a_8.94x14in", 57},
    {"na_b-plus_12x19.17in", 58},
    {"na_letter-plus_8.5x12.69in", 59},
    {"om_folio_210x330mm", 60},
    {"iso_a3-extra_322x445mm", 63},
    {"iso_a5-extra_174x235mm", 64},
    {"iso_b5-extra_201x276mm", 65},
    {"iso_a2_420x594mm", 66},
};

// Styles store a bin's id, so the common bins have one that is the same on every printer.
constexpr Known kStandardBins[] = {
    {"top", 1, "上层纸盒"},      {"bottom", 2, "下层纸盒"},
    {"middle", 3, "中层纸盒"},   {"manual", 4, "手动进纸"},
    {"envelope", 5, "信封纸盒"}, {"auto", 7, "自动选择"},
    {"tractor", 8, "链式进纸"},  {"large-capacity", 11, "大容量纸盒"},
    {"main", 14, "主纸盒"},      {"tray-1", 257, "纸盒 1"},
    {"tray-2", 258, "纸盒 2"},   {"tray-3", 259, "纸盒 3"},
    {"tray-4", 260, "纸盒 4"},   {"by-pass-tray", 261, "旁路纸盒"},
};

// Clear of the standard ids and of those of the Chinese papers.
constexpr int kFirstOwnId = 1000;

struct Captioned {
  std::string_view keyword;
  std::string_view caption;
};

constexpr Captioned kOptions[] = {
    {"print-quality", "打印质量"}, {"printer-resolution", "分辨率"}, {"print-color-mode", "颜色"},
    {kSidesOption, "双面打印"},    {"media-type", "纸张类型"},       {"output-bin", "出纸盒"},
};

constexpr Captioned kChoices[] = {
    {"3", "草稿"},
    {"4", "标准"},
    {"5", "最佳"},
    {"auto", "自动"},
    {"color", "彩色"},
    {"monochrome", "黑白"},
    {kOneSided, "单面"},
    {"two-sided-long-edge", "双面，长边翻页"},
    {"two-sided-short-edge", "双面，短边翻页"},
    {"stationery", "普通纸"},
    {"stationery-preprinted", "预印纸"},
    {"cardstock", "卡片纸"},
    {"envelope", "信封"},
    {"labels", "标签"},
    {"face-down", "正面朝下"},
    {"face-up", "正面朝上"},
};

template <class Row, size_t N>
const Row* Find(const Row (&table)[N], std::string_view keyword) {
  const Row* const row = std::ranges::find(table, keyword, &Row::keyword);
  return row == std::end(table) ? nullptr : row;
}

Border Widest(const Border& a, const Border& b) {
  return {std::max(a.left, b.left), std::max(a.top, b.top), std::max(a.right, b.right),
          std::max(a.bottom, b.bottom)};
}

Border BorderOf(ipp_t* media) {
  return {IntegerOf(media, "media-left-margin"), IntegerOf(media, "media-top-margin"),
          IntegerOf(media, "media-right-margin"), IntegerOf(media, "media-bottom-margin")};
}

// The server's sizes are rounded to points. A range of sizes reads as 0 by 0.
bool HasSize(ipp_t* media, int width, int length) {
  constexpr int64_t kOneMillimetre = 100;
  ipp_t* const size = CollectionOf(media, "media-size");
  return std::abs(int64_t{IntegerOf(size, "x-dimension")} - width) <= kOneMillimetre &&
         std::abs(int64_t{IntegerOf(size, "y-dimension")} - length) <= kOneMillimetre;
}

// Where a size is also offered borderless, the border is what an ordinary job gets.
std::optional<Border> BorderFor(std::span<ipp_t* const> database, int width, int length) {
  std::optional<Border> border;
  for (ipp_t* const media : database) {
    if (HasSize(media, width, length)) border = Widest(border.value_or(Border{}), BorderOf(media));
  }
  return border;
}

// Sizes come from the keywords, which spell them exactly.
void ReadPapers(ipp_t* queue, Capabilities& capabilities) {
  const std::vector<ipp_t*> database = CollectionsOf(queue, "media-col-database");
  capabilities.customBorder =
      BorderFor(database, 0, 0).value_or(BorderOf(CollectionOf(queue, "media-col-default")));
  const std::string defaultKeyword = StringOf(queue, "media-default");
  int ownId = kFirstOwnId;
  for (const std::string& keyword : StringsOf(queue, "media-supported")) {
    const pwg_media_t* const media = PQ_CUPS(pwgMediaForPWG)(keyword.c_str());
    const bool isLimit = keyword.starts_with("custom_min_") || keyword.starts_with("custom_max_");
    if (!media || isLimit || std::ranges::count(capabilities.papers, keyword, &Paper::keyword)) {
      continue;
    }
    const Known* const standard = Find(kStandardPapers, keyword);
    capabilities.papers.push_back(
        {.id = standard ? standard->id : ownId++,
         .name = Text::FromUtf8(media->ppd ? media->ppd : ""),
         .size = {static_cast<int>(media->width / 10.0 + 0.5),
                  static_cast<int>(media->length / 10.0 + 0.5)},
         .border =
             BorderFor(database, media->width, media->length).value_or(capabilities.customBorder),
         .keyword = keyword});
    if (keyword == defaultKeyword) capabilities.defaultPaperId = capabilities.papers.back().id;
  }
}

void ReadBins(ipp_t* queue, Capabilities& capabilities) {
  const std::string defaultKeyword =
      StringOf(CollectionOf(queue, "media-col-default"), "media-source");
  int ownId = kFirstOwnId;
  for (const std::string& keyword : StringsOf(queue, "media-source-supported")) {
    const Known* const standard = Find(kStandardBins, keyword);
    capabilities.bins.push_back({.id = standard ? standard->id : ownId++,
                                 .name = Text::FromUtf8(standard ? standard->caption : keyword),
                                 .keyword = keyword});
    if (keyword == defaultKeyword) capabilities.defaultBinId = capabilities.bins.back().id;
  }
}

std::vector<Option> ReadOptions(ipp_t* queue) {
  std::vector<Option> options;
  for (const Captioned& known : kOptions) {
    Option option{.keyword = std::string(known.keyword), .caption = Text::FromUtf8(known.caption)};
    const std::vector<std::string> keywords =
        StringsOf(queue, (option.keyword + "-supported").c_str());
    if (keywords.size() < 2) continue;
    for (const std::string& keyword : keywords) {
      const Captioned* const choice = Find(kChoices, keyword);
      option.choices.push_back({keyword, Text::FromUtf8(choice ? choice->caption : keyword)});
    }
    option.chosen = StringOf(queue, (option.keyword + "-default").c_str());
    if (option.chosen.empty()) {
      option.chosen = StringOf(CollectionOf(queue, "media-col-default"), option.keyword.c_str());
    }
    if (std::ranges::count(keywords, option.chosen) == 0) option.chosen = keywords.front();
    options.push_back(std::move(option));
  }
  return options;
}

std::optional<Point> ReadDpi(ipp_t* queue) {
  constexpr int kMaxDpi = 10'000;
  Point dpi;
  ipp_res_t units{};
  dpi.x = PQ_CUPS(ippGetResolution)(
      PQ_CUPS(ippFindAttribute)(queue, "printer-resolution-default", IPP_TAG_RESOLUTION), 0, &dpi.y,
      &units);
  const bool usable =
      units == IPP_RES_PER_INCH && std::min(dpi.x, dpi.y) > 0 && std::max(dpi.x, dpi.y) <= kMaxDpi;
  return usable ? std::optional(dpi) : std::nullopt;
}

std::vector<std::string> WantedAttributes() {
  std::vector<std::string> names = {"media-supported",
                                    "media-default",
                                    "media-col-database",
                                    "media-col-default",
                                    "media-source-supported",
                                    "color-supported",
                                    "orientation-requested-default"};
  for (const Captioned& option : kOptions) {
    names.push_back(std::string(option.keyword) + "-supported");
    names.push_back(std::string(option.keyword) + "-default");
  }
  return names;
}

}  // namespace

Capabilities CapabilitiesOf(const std::string& queue) {
  Capabilities capabilities;
  WithServer(kQueryPatience, [&](http_t* server) {
    const Message answer = QueueAttributes(server, queue, WantedAttributes());
    ipp_t* const attributes = answer.get();
    ReadPapers(attributes, capabilities);
    ReadBins(attributes, capabilities);
    capabilities.options = ReadOptions(attributes);
    capabilities.defaultLandscape =
        IntegerOf(attributes, "orientation-requested-default") == IPP_ORIENT_LANDSCAPE;
    // A queue without a driver does not say, and gets the colours as they are.
    capabilities.color =
        !PQ_CUPS(ippFindAttribute)(attributes, "color-supported", IPP_TAG_BOOLEAN) ||
        BooleanOf(attributes, "color-supported");
    capabilities.dpi = ReadDpi(attributes).value_or(capabilities.dpi);
  });
  return capabilities;
}

}  // namespace pq::spooler::cups
