/*
 * Draws through the canvas onto paper and screen and measures the outcome. PdfOf and ScreenOf turn
 * a Drawing, a function that takes a canvas, into a PDF file or an image, so that drawings can be
 * compared across threads, colours and orders. PDFs are checked by extracting their texts and
 * rendering their pages, images pixel by pixel. RandomSteps, AllOf and RecordedPdfOf build on this
 * to show that gathering or recording the steps does not change the result. The last tests cover
 * the loading of pictures.
 */
#include "platform/canvas/canvas.h"

#include <gmock/gmock.h>

#include <QImage>
#include <QPainter>
#include <climits>
#include <functional>
#include <random>
#include <thread>

#include "platform/canvas/pdfDocument.h"
#include "platform/canvas/recording.h"
#include "platform/desktop/application.h"
#include "platform/files/files.h"
#include "support/pdf.h"
#include "support/sandbox.h"

namespace pq::canvas {
namespace {

using testing::ElementsAre;
using Drawing = std::function<void(Canvas&)>;

constexpr Size kA4{2100, 2970};
constexpr Color kRed = Color::Rgb(255, 0, 0);

Path PdfOf(const Drawing& draw, TextColors colors = TextColors::kAsGiven) {
  const Path file = test::Sandbox() / (files::UniqueName() + ".pdf");
  PdfDocument document(file, {}, colors);
  // Paper is measured in tenths of a millimetre and drawings in pixels at 96 to the inch, so this
  // page of 4 × 2 inches offers 384 × 192 pixels.
  draw(document.NewPage({1016, 508}));
  document.Finish();
  return file;
}

// Each drawing gets a canvas of its own.
QImage ScreenOf(const std::vector<Drawing>& drawings, double zoom = 1) {
  desktop::EnsureApplication();
  QImage image(200, 200, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  // The canvas is a temporary that ends with the statement, so what it gathered is painted before
  // the next drawing starts. Several drawings are thus painted strictly in turn.
  for (const Drawing& draw : drawings) draw(*ScreenCanvas(painter, zoom));
  painter.end();
  return image;
}

// The extension chooses the format, and a file that already has the name is overwritten, which the
// picture tests rely on.
Path SavePicture(const Path& name, QSize size = {16, 16}) {
  desktop::EnsureApplication();
  QImage image(size, QImage::Format_RGB32);
  image.fill(Qt::red);
  const Path file = test::Sandbox() / name;
  EXPECT_TRUE(image.save(file.c_str()));
  return file;
}

TEST(PdfDocument, PagesHaveTheirPaperAndAreMappedOntoIt) {
  const Path file = test::Sandbox() / "bill.pdf";
  const Size papers[] = {kA4, {2100, 1480}, {2400, 933}};
  PdfDocument document(file, "销售单"_t);
  // The second size is the extent of the drawing, which is scaled to fit the paper. 794 × 1123 is
  // A4 at 96 to the inch, so pixel 378 lands at 1000 tenths of a millimetre.
  document.NewPage(papers[0], {794, 1123}).DrawLine({378, 378}, {378, 500}, {});
  // Both directions get the same scale, the smaller of 1480 / 1000 = 1.48 and 2100 / 397 = 5.29.
  // The fill therefore ends at 397 × 1.48 = 588 and 500 × 1.48 = 740.
  document.NewPage(papers[1], {397, 1000}).FillRect({0, 0, 397, 500}, kBlack);
  document.NewPage(papers[2]).DrawLine({96, 96}, {192, 96}, {});
  document.Finish();

  EXPECT_EQ(test::PdfInfo(file, "Title"), "销售单");
  const std::vector<Size> sizes = test::PdfPageSizes(file);
  const Rect inks[] = {{1000, 1000, 1003, 1325}, {0, 0, 588, 740}, {254, 254, 511, 257}};
  ASSERT_EQ(sizes.size(), 3u);
  for (int page = 0; page < 3; ++page) {
    EXPECT_NEAR(sizes[page].width, papers[page].width, 2);
    EXPECT_NEAR(sizes[page].height, papers[page].height, 2);
    // At 254 dots per inch a pixel is a tenth of a millimetre, so the ink compares directly with
    // the sizes above.
    const Rect ink = test::RenderPdfPage(file, page + 1, 254).InkBounds();
    for (const auto edge : {&Rect::left, &Rect::top, &Rect::right, &Rect::bottom}) {
      EXPECT_NEAR(ink.*edge, inks[page].*edge, 1) << "page " << page;
    }
  }
}

TEST(PdfDocument, LeavesNoFileUnlessItWasWrittenWhole) {
  const Path file = test::Sandbox() / "bill.pdf";
  // This temporary document ends without Finish.
  PdfDocument(file, {}).NewPage(kA4).DrawText({0, 0, 99, 99}, "作废"_t, {}, {});
  EXPECT_FALSE(files::IsFile(file));
  EXPECT_THROW(PdfDocument(test::Sandbox() / "missing" / "bill.pdf", {}), files::EFileError);
  EXPECT_THROW(PdfDocument(file, {}).NewPage({0, 2970}), Exception);

  // Every write to /dev/full fails for lack of space, so the error has to come out of Finish. The
  // link can be created only if the name is free, so the documents above must have left nothing
  // there.
  std::filesystem::create_symlink("/dev/full", file);
  PdfDocument document(file, {});
  document.NewPage(kA4);
  EXPECT_THROW(document.Finish(), files::EFileError);
}

TEST(PdfDocument, TextComesBackInEveryFaceAndStyle) {
  const Text text = "一金额￥12.50镕堃Wi"_t;
  // The empty font stands for the default one. Arial has no Chinese characters, so these must come
  // from another face and still be extracted as the same text.
  const LogFont fonts[] = {{},
                           {.weight = kBoldWeight, .italic = 1},
                           {.height = -24, .weight = kBoldWeight, .faceName = "黑体"_t},
                           {.underline = 1, .faceName = "楷体"_t},
                           {.faceName = "Arial"_t}};
  for (const LogFont& font : fonts) {
    const Path pdf = PdfOf([&](Canvas& c) { c.DrawText({10, 10, 380, 90}, text, font, {}); });
    EXPECT_THAT(test::PdfPageTexts(pdf), ElementsAre(text.ToUtf8() + "\n")) << font.faceName;
  }
}

TEST(PdfDocument, WorkersDrawWhileTheHostMeasures) {
  desktop::EnsureApplication();
  const LogFont font = MakeFont("Liberation Serif"_t, 12);
  Path pdf;
  std::thread worker([&] {
    pdf = PdfOf([&](Canvas& c) { c.DrawText({10, 10, 380, 90}, "Bill单据"_t, font, {}); });
  });
  EXPECT_GT(MeasureText("Bill单据"_t, font).width, 32);
  // The worker writes pdf, so it may be read only after the join.
  worker.join();
  EXPECT_THAT(test::PdfPageTexts(pdf), ElementsAre("Bill单据\n"));
}

TEST(Canvas, TextIsAlignedWrappedAndCutOff) {
  const Rect room{100, 50, 160, 110};
  const auto inkOf = [&](const Text& text, const TextStyle& style) {
    const Path pdf = PdfOf([&](Canvas& c) { c.DrawText(room, text, {}, style); });
    return test::RenderPdfPage(pdf).InkBounds();
  };
  // A Chinese glyph of the default font is 12 pixels wide and high, a digit 6 wide, and the room
  // 60 × 60. Centring two glyphs starts them at 100 + (60 - 24) / 2 = 118, and spacing adds 10 in
  // the one gap between them. Wrapped, five glyphs fit a line, so six need two lines, down to 74.
  // Unwrapped, the text is cut at 160 in the middle of a glyph. Sixty digits make six lines, 72
  // high, which are cut at top and bottom.
  const struct {
    Text text;
    TextStyle style;
    Rect ink;
  } cases[] = {
      {"国国"_t, {}, {100, 50, 124, 62}},
      {"国国"_t, {kBlack, HorzAlign::kCenter, VertAlign::kCenter}, {118, 74, 142, 86}},
      {"国国"_t, {kBlack, HorzAlign::kRight, VertAlign::kBottom}, {136, 98, 160, 110}},
      {"国国"_t, {.flow = {.spacing = 10}}, {100, 50, 134, 62}},
      {"国国国国国国"_t, {.flow = {Wrap::kWords}}, {100, 50, 160, 74}},
      {"8国国国国国国"_t, {}, {100, 50, 160, 62}},
      {Text::Repeat('8', 60), {.vertAlign = VertAlign::kCenter, .flow = {Wrap::kWords}}, room},
  };
  for (const auto& c : cases) {
    const Rect ink = inkOf(c.text, c.style);
    for (const auto edge : {&Rect::left, &Rect::top, &Rect::right, &Rect::bottom}) {
      // Since c refers into the array, the difference of the pointers is the index of the case.
      EXPECT_NEAR(ink.*edge, c.ink.*edge, 2) << "case " << &c - cases;
    }
  }
}

TEST(Canvas, BoldIsDarkerAndMonochromeTextIsBlackOrWhite) {
  const auto darkness = [](const LogFont& font, Color color, TextColors colors) {
    const Drawing draw = [&](Canvas& c) { c.DrawText({0, 0, 96, 48}, "销售"_t, font, {color}); };
    // 288 is three times 96, so the 96 × 48 pixels of the text area become 288 × 144 dots.
    return test::RenderPdfPage(PdfOf(draw, colors), 1, 288).Darkness({0, 0, 288, 144});
  };
  for (const int height : {-12, -40}) {
    EXPECT_GT(darkness({.height = height, .weight = kBoldWeight}, kBlack, TextColors::kAsGiven),
              1.35 * darkness({.height = height}, kBlack, TextColors::kAsGiven));
  }
  const double black = darkness({}, kBlack, TextColors::kAsGiven);
  EXPECT_LT(darkness({}, kRed, TextColors::kAsGiven), black);
  EXPECT_EQ(darkness({}, kRed, TextColors::kMonochrome), black);
  // Monochrome keeps white as it is, so this text leaves no ink, while red turns into full black.
  EXPECT_EQ(darkness({}, kWhite, TextColors::kMonochrome), 0);
}

// Lines, fills, texts and pictures of three colours that often overlap, in as many layers as make
// a canvas paint what it has gathered before the end.
std::vector<Drawing> RandomSteps(unsigned seed) {
  const Picture picture = LoadPicture(SavePicture("logo.png"));
  std::mt19937 random(seed);
  // The standard fixes the sequence of this engine but not the results of its distributions, so a
  // plain remainder gives the same steps for a seed with any library.
  const auto below = [&](unsigned limit) { return static_cast<int>(random() % limit); };
  const Color colors[] = {kBlack, kWhite, Color::Rgb(0, 0, 255)};
  std::vector<Drawing> steps;
  for (int i = 0; i < 400; ++i) {
    // Places lie on a grid of 10 pixels from 0 to 170 and shapes extend up to 20, so 400 steps
    // overlap often and stay inside the 200 × 200 image.
    const Point at{below(18) * 10, below(18) * 10};
    const Rect rect{at.x, at.y, at.x + 20, at.y + 14};
    const Pen pen{colors[below(3)], 1 + below(3)};
    // The functions capture by value, as they outlive the round that makes them.
    const Drawing kinds[] = {
        [=](Canvas& c) {
          c.DrawLine(at, {at.x + 20, at.y}, pen);
        },
        [=](Canvas& c) {
          c.DrawLine({at.x, at.y + 20}, at, pen);
        },
        [=](Canvas& c) { c.FillRect(rect, pen.color); },
        [=](Canvas& c) {
          c.FillUpToLeftLine(rect, kRed);
          c.DrawLine(at, {at.x, rect.bottom}, pen);
        },
        [=](Canvas& c) { c.DrawText(rect, "国国"_t, {}, {pen.color}); },
        [=](Canvas& c) { c.DrawPicture(rect, picture); },
    };
    steps.push_back(kinds[below(std::size(kinds))]);
  }
  return steps;
}

Drawing AllOf(const std::vector<Drawing>& steps) {
  // Copies the steps, so the Drawing may outlive the vector it was made from, which can be a
  // temporary.
  return [=](Canvas& c) {
    for (const Drawing& step : steps) step(c);
  };
}

TEST(Canvas, GatheringDoesNotChangeWhatCoversWhat) {
  const std::vector<Drawing> steps = RandomSteps(7);
  // One canvas takes all steps and may gather them, while on the next line each step has a canvas
  // to itself and the order of the calls decides what covers what.
  const QImage gathered = ScreenOf({AllOf(steps)});
  const QImage oneByOne = ScreenOf(steps);
  // The soft edges of glyphs round differently in another order.
  int difference = 0;
  for (qsizetype i = 0; i < gathered.sizeInBytes(); ++i) {
    difference = std::max(difference, std::abs(gathered.bits()[i] - oneByOne.bits()[i]));
  }
  EXPECT_LE(difference, 4);
}

// A recording made on one thread and drawn on another, with more drawn over it. With `copies`, the
// recording is first drawn on as many other recorders, each on a thread of its own.
Path RecordedPdfOf(const Drawing& recorded, const Drawing& over, TextColors colors, int copies) {
  Recording recording;
  std::thread([&] {
    Recorder recorder(colors);
    recorder.Canvas().DrawText({0, 0, 50, 20}, "前一页"_t, {}, {});
    // Take has to leave the recorder empty: this text belongs to a page before and must not show
    // up in the recording that follows.
    recorder.Take();
    recorded(recorder.Canvas());
    recording = recorder.Take();
  }).join();
  for (int copy = 0; copy < copies; ++copy) {
    std::thread([&] {
      Recorder recorder(colors);
      // So that this recorder numbers its fonts in another order.
      recorder.Canvas().DrawText({0, 0, 50, 20}, "复制"_t, {.faceName = "楷体"_t}, {});
      recorder.Take();
      recorder.Canvas().DrawRecording(recording);
      // The copy replaces its source, which was drawn just above, so a further round would copy
      // the copy.
      recording = recorder.Take();
    }).join();
  }
  return PdfOf(
      [&](Canvas& c) {
        c.DrawRecording(recording);
        over(c);
      },
      colors);
}

TEST(Recording, IsDrawnOnAnotherThreadAsIfItHadBeenDrawnThere) {
  const Drawing texts = [](Canvas& c) {
    const LogFont fonts[] = {{},
                             {.weight = kBoldWeight, .italic = 1},
                             {.height = -24, .faceName = "黑体"_t},
                             {.underline = 1, .faceName = "楷体"_t},
                             {.faceName = "Liberation Serif"_t}};
    int top = 0;
    for (const LogFont& font : fonts) {
      // Starts at x = 190, where the random shapes end. Five rounds of 38 pixels use 190 of the
      // 192 that the page is high.
      c.DrawText({190, top, 384, top + 26}, "一金额￥12.50镕堃Wi"_t, font, {kRed});
      // Six glyphs of 12 pixels need 72 and get 30, so the recording has to keep the cutting off
      // as well.
      c.DrawText({200, top + 26, 230, top + 36}, "被截断的文字"_t, font, {});
      top += 38;
    }
  };
  const Drawing over = [](Canvas& c) {
    // Black ground with white text on it shows whether what is drawn after a recording really
    // covers it.
    c.FillRect({0, 0, 70, 40}, kBlack);
    c.DrawText({5, 5, 300, 60}, "水印"_t, {.height = -30}, {kWhite});
  };
  const Drawing recorded = AllOf({AllOf(RandomSteps(11)), texts});
  for (const TextColors colors : {TextColors::kAsGiven, TextColors::kMonochrome}) {
    const Path direct = PdfOf(AllOf({recorded, over}), colors);
    for (const int copies : {0, 1}) {
      const Path replayed = RecordedPdfOf(recorded, over, colors, copies);
      EXPECT_EQ(test::PdfPageTexts(replayed), test::PdfPageTexts(direct));
      EXPECT_TRUE(test::RenderPdfPage(replayed).pixels == test::RenderPdfPage(direct).pixels)
          << "the recording looks different, copied " << copies << " times";
    }
  }
}

TEST(Canvas, ScreenLinesAreCrispAndEquallyThickAtAnyZoom) {
  const Drawing grid = [](Canvas& c) {
    for (int x = 3; x < 73; x += 7) c.DrawLine({x, 0}, {x, 100}, {});
  };
  for (const double zoom : {0.4, 1.0, 1.3, 1.75}) {
    const QImage image = ScreenOf({grid}, zoom);
    int black = 0;
    for (int x = 0; x < image.width(); ++x) {
      const int grey = qGray(image.pixel(x, 10));
      EXPECT_TRUE(grey < 8 || grey > 247) << "grey " << grey << " at zoom " << zoom;
      black += grey < 8;
    }
    // The ten lines are one pixel thick up to zoom 1.3, even at 0.4, and two pixels at 1.75, which
    // gives 20 black columns.
    EXPECT_EQ(black, zoom < 1.5 ? 10 : 20) << zoom;
  }
}

TEST(Canvas, ABrokenLineShowsItsGroundInTheGaps) {
  const QImage image = ScreenOf({[](Canvas& c) {
    c.DrawLine({0, 5}, {99, 5}, {});
    // The solid black line lies beneath. Under a plain dashed line it would show through at x = 7,
    // which is in a gap; DrawLineOver paints the gap red.
    c.DrawLineOver({0, 5}, {99, 5}, {.style = PenStyle::kDash}, kRed);
  }});
  EXPECT_EQ(image.pixelColor(2, 5), Qt::black);
  EXPECT_EQ(image.pixelColor(7, 5), Qt::red);
}

TEST(Canvas, AbsurdNumbersDoNoHarm) {
  const Drawing draw = [](Canvas& c) {
    // The width of this rectangle does not fit an int, so a plain right minus left would overflow,
    // which is undefined.
    const Rect all{INT_MIN, INT_MIN, INT_MAX, INT_MAX};
    c.FillRect(all, {0xFF00FF00});
    c.DrawLine({INT_MIN, 0}, {INT_MAX, INT_MAX}, {kBlack, INT_MAX, static_cast<PenStyle>(-9)});
    // In GBK the byte 0xFF begins no character, and 0x81 lacks its second byte here.
    c.DrawText(all, Text::FromGbk("a\xFF\x81"), {.height = INT_MIN, .underline = 9},
               {.horzAlign = HorzAlign::kCenter, .flow = {Wrap::kWords, INT_MAX}});
  };
  ScreenOf({draw});
  EXPECT_EQ(test::PdfPageSizes(PdfOf(draw)).size(), 1u);
}

TEST(Picture, IsDecodedAndEmbeddedOnceUntilItsFileChanges) {
  for (const char* name : {"a.bmp", "a.ico", "a.JPG", "a.png"}) {
    EXPECT_TRUE(HasPictureExtension(name));
    EXPECT_EQ(LoadPicture(SavePicture(name)).PixelSize(), (Size{16, 16})) << name;
  }
  constexpr char kGif[] = "GIF89a\1\0\1\0\x80\0\0\0\0\0\xFF\xFF\xFF,\0\0\0\0\1\0\1\0\0\2\2D\1\0;";
  // The data contains zeros, so its length is passed, less the closing zero of the literal.
  files::ReplaceAtomically(test::Sandbox() / "a.gif", {kGif, sizeof kGif - 1});
  // Written as a.gif and asked for as A.GIF, so the file has to be found whatever the case of its
  // name.
  EXPECT_EQ(LoadPicture(test::Sandbox() / "A.GIF").PixelSize(), (Size{1, 1}));

  const Path logo = SavePicture("logo.bmp");
  const Path pdf = test::Sandbox() / "bill.pdf";
  PdfDocument document(pdf, {});
  for (int page = 0; page < 3; ++page) {
    document.NewPage(kA4).DrawPicture({10, 10, 60, 40}, LoadPicture(logo));
  }
  document.Finish();
  EXPECT_EQ(test::PdfPictureCount(pdf), 1);
  // The name is the same but the content is new: 16 × 16 would mean that the picture loaded before
  // was returned.
  EXPECT_EQ(LoadPicture(SavePicture("logo.bmp", {8, 4})).PixelSize(), (Size{8, 4}));
}

TEST(Picture, RefusesWhatIsDamagedOrHuge) {
  const Path file = SavePicture("a.bmp");
  const Bytes sound = files::Read(file);
  // Works on a copy, as the intact bytes are needed for the shortened file too. From offset 18 the
  // header now claims 0x2000, or 8192, pixels each way, with the data of a small picture behind
  // it.
  const Bytes huge = Bytes(sound).replace(18, 8, Bytes("\0\x20\0\0\0\x20\0\0", 8));
  for (const Bytes& content : {Bytes("<svg/>"), sound.substr(0, 20), huge}) {
    files::ReplaceAtomically(file, content);
    EXPECT_THROW(LoadPicture(file), EPictureError);
  }
  // A file that is not there is a file error, distinct from the picture error for one that cannot
  // be decoded.
  EXPECT_THROW(LoadPicture(test::Sandbox() / "missing.png"), files::EFileError);
}

}  // namespace
}  // namespace pq::canvas
