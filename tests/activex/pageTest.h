#pragma once

#include <gmock/gmock.h>

#include "container/page.h"
#include "platform/files/files.h"
#include "platform/sql/database.h"
#include "support/failure.h"
#include "support/reportHost.h"
#include "support/sandbox.h"

namespace pq::test {

// What every test page's script knows: a data writer `w` and these functions:
//   style(name, lines)   stores a style, given as arrays of cell texts
//   bill(number, rows)   writes a bill of the style "销售单" with the one column 品名
inline constexpr char kPagePrelude[] = R"(
  var w = new ActiveXObject("PqCtl.pqWriteData");
  function cell(text) {
    return w.AddCell(text, 200, 9, 0, 1, 0, 1, 0, 1, 0, 1, 0, -1, 0, 1);
  }
  function line(texts) {
    w.AddLine(texts.length);
    texts.forEach(cell);
    w.EndLine();
  }
  function style(name, lines) {
    w.CreateReport(name, 0);
    lines.forEach(line);
    return w.EndReport();
  }
  function bill(number, rows) {
    return w.WriteData(-1, "销售单", ["单据编号:" + number], [], [0], ["品名"], rows);
  })";

// A page in the test's installation, through the built libraries, whose script begins with
// kPagePrelude.
class PageTest : public testing::Test {
 protected:
  PageTest() { Run(kPagePrelude); }

  std::string Run(const std::string& script) { return page_.Run(script); }

  // The message boxes that `script` causes where there is no display, a line "title: text" each.
  std::string BoxesOf(const std::string& script) {
    testing::internal::CaptureStderr();
    const std::string failure = FailureOf([&] { Run(script); });
    const std::string boxes = testing::internal::GetCapturedStderr();
    EXPECT_EQ(failure, "(no failure)") << script;
    return boxes;
  }

  std::string FailureOfScript(const std::string& script) {
    return FailureOf([&] { Run(script); });
  }

  static Path DataFile(const char* name) { return Installation() / "data" / name; }
  static void RunSql(const std::string& script) {
    sql::Database::Open(DataFile("ZOVO.mdb")).ExecuteScript(script);
  }

  container::Page page_{Installation()};
};

}  // namespace pq::test
