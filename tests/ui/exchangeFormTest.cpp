/*
 * Drives the style exchange dialog against a local template server and checks what reaches the
 * messages, the style store, the server and the ini settings. Apart from the first test, host and
 * port are remembered beforehand, because the dialog connects while it opens. A script then works
 * the form inside the blocking call that shows it, so expectations about results come after that
 * call. The list's columns hold the style caption, the local version, the server's version and the
 * comparison of the two. A caption's number is the style index plus one, so index 1 reads "2:".
 */
#include <gmock/gmock.h>
#include <unistd.h>

#include <QComboBox>
#include <QHeaderView>
#include <QTabBar>
#include <QTest>
#include <QTreeWidget>

#include "base/pqUtils.h"
#include "engine/pqEngine.h"
#include "foundation/vlIni.h"
#include "platform/files/files.h"
#include "support/formDriver.h"
#include "support/sandbox.h"
#include "support/styles.h"
#include "support/templateServer.h"
#include "ui/designerGrid.h"
#include "ui/dialogs/fuExchange.h"
#include "ui/windows.h"

namespace pq {
namespace {

using namespace test;
using testing::ElementsAre;
using testing::EndsWith;
using testing::StartsWith;
using vlIni::Ini;
using vlIni::ReportSection;

// Reads the top-level rows in their current order, which is what lets the sorting checks compare a
// whole column. An empty list gives an empty vector.
std::vector<std::string> Column(QWidget& form, int column) {
  const auto& list = Find<QTreeWidget>(form, "lvMain");
  std::vector<std::string> texts;
  for (int row = 0; row < list.topLevelItemCount(); ++row) {
    texts.push_back(list.topLevelItem(row)->text(column).toStdString());
  }
  return texts;
}

void ClickHeader(QWidget& form, int column) {
  QHeaderView& header = *Find<QTreeWidget>(form, "lvMain").header();
  // The point is in viewport coordinates, 30 pixels into the section, since a press close to a
  // section's edge would grab the resize handle instead of sorting. The column has to be wider
  // than that.
  QTest::mouseClick(header.viewport(), Qt::LeftButton, {},
                    {header.sectionViewportPosition(column) + 30, header.height() / 2});
}

void ShowAllStyles(QWidget& form) { Find<QTabBar>(form, "tcMain").setCurrentIndex(1); }

// An address of this process's own, so that tests which need a certain port can run side by side.
std::string OwnLoopback() {
  const pid_t id = getpid();
  return Format("127.%d.%d.%d"_t, 64 + (id >> 16), id >> 8 & 255, id & 255).Gbk();
}

class ExchangeForm : public testing::Test {
 protected:
  // Both styles are saved with the same content, index 0 without a name. The expected lists below
  // show index 1 but not index 0.
  ExchangeForm() {
    store.SaveStyle("销售单"_t, 0, {}, style);
    store.SaveStyle("销售单"_t, 1, "针式三联"_t, style);
  }

  // Writes the settings that the dialog reads on opening, so it must run before the dialog is
  // shown.
  static void Remember(const std::string& host, int port) {
    Ini().WriteString(ReportSection(), "ReportServerHost"_t, Text::FromGbk(host));
    Ini().WriteInteger(ReportSection(), "ReportServerPort"_t, port);
  }
  // The default of 0 tells a port that was not written from a real one.
  static int RememberedPort() {
    return Ini().ReadInteger(ReportSection(), "ReportServerPort"_t, 0);
  }

  // The handler has to be registered before ShowExchange, which returns once the form is closed.
  // Closing it here means that a script must leave the form open.
  void Play(const FormDriver::Script& script) {
    user.WhenShown("TfmExchange", [&](QWidget& form) {
      script(form);
      Click(form, "btnClose");
    });
    fuExchange::ShowExchange(store, "销售单.QVK"_t, 1, "2:针式三联"_t);
  }

  FormDriver user;
  pqStore::TpqDAOStore store;
  const Bytes style = MakeStyle({{"销售单"}})->SaveToStream();
};

TEST_F(ExchangeForm, AsksForTheHostAndThenUploadsTheCurrentStyle) {
  // Nothing is remembered, so the first expected message is the request for a host, given before
  // the script starts.
  const TemplateServer server;
  Play([&](QWidget& form) {
    EXPECT_FALSE(Find(form, "btnUpload").isEnabled());
    EXPECT_FALSE(Find(form, "btnSelectAll").isVisible());
    Enter(form, "edHost", "127.0.0.1");
    Enter(form, "edPort", QString::number(server.Port()));
    Click(form, "btnRefresh");
    EXPECT_THAT(Column(form, 0), ElementsAre("销售单 (2:针式三联)"));
    EXPECT_THAT(Column(form, 1), ElementsAre("未知"));
    EXPECT_THAT(Column(form, 2), ElementsAre("没有"));
    // The server has no copy yet, so this click yields a message and no download; the upload after
    // it is what changes the row.
    Click(form, "btnDownload");
    Click(form, "btnUpload");
    EXPECT_THAT(Column(form, 2), ElementsAre(StartsWith("0.1 (")));
    EXPECT_THAT(Column(form, 3), ElementsAre("版本一样，内容也一样"));
    Screenshot(form, "TfmExchange-current");
  });
  EXPECT_THAT(user.desktop.Messages(),
              ElementsAre("请先输入报表样式共享中心服务器主机名或IP地址，并点刷新",
                          "销售单 (2:针式三联) 本机没上传过，中心没有，不能下载", "上传成功"));
  EXPECT_EQ(server.Find("销售单"_t, 1).value().reportData, style);
  // The port was typed into the form and not written by the test, so this shows that a successful
  // connection stores it.
  EXPECT_EQ(RememberedPort(), server.Port());
}

TEST_F(ExchangeForm, SortsAllStylesAndDownloadsTheTickedOnes) {
  TemplateServer server;
  // Versions are shown with the last digit after a point: 12 appears as 1.2 and 3 as 0.3.
  server.Put("B"_t, 1, {.name = "乙"_t, .reportData = style, .version = 12});
  server.Put("a"_t, 1, {.name = "甲"_t, .reportData = style, .version = 3});
  Remember("127.0.0.1", server.Port());
  Play([&](QWidget& form) {
    ShowAllStyles(form);
    EXPECT_THAT(Column(form, 0), ElementsAre("销售单 (2:针式三联)", "B (2:乙)", "a (2:甲)"));
    ClickHeader(form, 0);
    // The order ignores case: by character code "B" would come before "a".
    EXPECT_THAT(Column(form, 0), ElementsAre("a (2:甲)", "B (2:乙)", "销售单 (2:针式三联)"));
    // The second click on the same header reverses the order, which puts "没有" first, then 1.2,
    // then 0.3.
    ClickHeader(form, 2);
    ClickHeader(form, 2);
    EXPECT_THAT(Column(form, 2),
                ElementsAre("没有", "1.2 (2024-05-01 13:45:10)", "0.3 (2024-05-01 13:45:10)"));

    Click(form, "btnSelectAll");
    Click(form, "btnSelectNone");
    // With the ticks cleared again, this click must give the request to choose a style and
    // download nothing.
    Click(form, "btnDownload");
    // Row 1 is "B" only because of the sorting above; another order would download another style.
    Find<QTreeWidget>(form, "lvMain").topLevelItem(1)->setCheckState(0, Qt::Checked);
    Click(form, "btnDownload");
    EXPECT_THAT(Column(form, 1), ElementsAre("未知", StartsWith("1.2 ("), "没有"));
    Screenshot(form, "TfmExchange-all");
  });
  EXPECT_THAT(user.desktop.Messages(), ElementsAre("请先选中至少一个样式", "下载成功"));
  // "a" is missing here because it was not ticked, though it was in the list.
  EXPECT_THAT(store.GetTemplateList(), ElementsAre("B.QVK"_t, "销售单.QVK"_t));
}

TEST_F(ExchangeForm, ARefusedPortIsSwappedForTheOtherOne) {
  // The server listens on 8101 while 81 is remembered, so the first attempt is refused and the
  // dialog has to go on to the other port without a message.
  const TemplateServer server(OwnLoopback(), 8101);
  Remember(OwnLoopback(), 81);
  Play([&](QWidget& form) {
    EXPECT_EQ(TextOf(form, "edPort"), "8101");
    EXPECT_EQ(Column(form, 0).size(), 1u);
  });
  EXPECT_THAT(user.desktop.Messages(), ElementsAre());
  // The port that worked replaces the remembered one, so the next opening starts with it.
  EXPECT_EQ(RememberedPort(), 8101);
}

TEST_F(ExchangeForm, AdvisesOnceWhenBothPortsRefuse) {
  // Nothing listens at this address. The dialog starts with 8101, is refused, moves to 81 and is
  // refused there too, which leaves 81 in the field.
  Remember(OwnLoopback(), 8101);
  Play([&](QWidget& form) {
    EXPECT_FALSE(Find(form, "btnDownload").isEnabled());
    ShowAllStyles(form);  // This view makes no second attempt.
    EXPECT_EQ(TextOf(form, "edPort"), "81");
    EXPECT_TRUE(Find(form, "btnRefresh").isEnabled());
  });
  const auto advice = EndsWith("运行，以及端口 81 是否正确");
  EXPECT_THAT(user.desktop.Messages(), ElementsAre(advice, advice));
  // A failed attempt must not overwrite the setting: 81 stands in the field, but 8101 stays
  // remembered.
  EXPECT_EQ(RememberedPort(), 8101);
  // The wait cursor has to be taken back on the failing path as well.
  EXPECT_EQ(user.desktop.Seen().cursor, desktop::Cursor::kDefault);
}

TEST_F(ExchangeForm, ABadReplyIsShownAndTheFormStaysUsable) {
  TemplateServer server;
  // The connection and the list work as usual; just the upload call is answered with an exception.
  server.Override("CommitTemplate", {TemplateServer::ExceptionWith("磁盘已满"_t)});
  Remember("127.0.0.1", server.Port());
  Play([&](QWidget& form) {
    Click(form, "btnUpload");
    EXPECT_TRUE(Find(form, "btnUpload").isEnabled());
    // The local version stays unknown, since a failed upload must not mark the style as uploaded.
    EXPECT_THAT(Column(form, 1), ElementsAre("未知"));
  });
  EXPECT_THAT(user.desktop.Messages(), ElementsAre("服务器方法调用失败：\r磁盘已满"));
}

// Two forms are nested here: the designer's handler triggers the action that shows the exchange
// form, whose handler runs to its end before the designer's checks go on. Both are registered
// before Design, which blocks until the designer closes.
TEST_F(ExchangeForm, TheDesignerOpensItAndShowsWhatWasDownloaded) {
  TemplateServer server;
  server.Put("销售单"_t, 1,
             {.name = "针式三联"_t, .reportData = MakeStyle({{"共享的"}})->SaveToStream()});
  server.Put("销售单"_t, 2, {.name = "激光"_t, .reportData = style});
  Remember("127.0.0.1", server.Port());
  pqEngine::TpqEngine engine;
  engine.SetWindows(&ui::Windows());
  engine.SetTemplateName("销售单"_t);
  engine.SetAllowUpDownloadStyle(true);

  user.WhenShown("TfmDesign", [&](QWidget& designer) {
    Trigger(designer, "acExchange");
    // The server's copy differs from the local style in its text, so the grid shows whether the
    // designer reloaded the style after the download.
    EXPECT_EQ(TextsOf(GridOf(designer).Model()), CellTexts{{"共享的"}});
    EXPECT_EQ(TextOf(designer, "cbStyle"), "2:针式三联");
    EXPECT_EQ(Find<QComboBox>(designer, "cbStyle").itemText(2).toStdString(), "3:激光");
    designer.close();
  });
  user.WhenShown("TfmExchange", [&](QWidget& form) {
    EXPECT_THAT(Column(form, 0), ElementsAre("销售单 (2:针式三联)"));
    ShowAllStyles(form);
    Click(form, "btnSelectAll");
    // The answer must be queued before the click, because replacing the local style asks for
    // confirmation while the click is handled.
    user.desktop.WillAnswer(desktop::Answer::kYes);
    Click(form, "btnDownload");
    Click(form, "btnClose");
  });
  engine.Design();
  // Index 2 was downloaded as well, yet index 1 stays the current style.
  EXPECT_EQ(store.GetStyleIndex("销售单"_t), 1);
}

// A style saved in one installation, uploaded, and downloaded into another whose store has fewer
// numbered styles, so that it lands on another index there.
TEST_F(ExchangeForm, AStyleMakesTheRoundTripWholeAndStaysOneStyle) {
  const Path other = Installation() / "other";
  files::MakeFolder(other);
  // The database is copied before indexes 2 and 3 are saved, so the other installation holds just
  // 0 and 1 and its next free index is 2.
  files::Copy(pqUtils::DataDir() / "ZOVO.mdb", other / "ZOVO.mdb");
  TemplateServer server;
  Remember("127.0.0.1", server.Port());
  store.SaveStyle("销售单"_t, 2, "二"_t, style);
  store.SaveStyle("销售单"_t, 3, "三"_t, style);
  pqEngine::TpqEngine engine;
  engine.SetWindows(&ui::Windows());
  engine.SetTemplateName("销售单"_t);
  engine.SetAllowUpDownloadStyle(true);
  user.WhenShown("TfmDesign", [&](QWidget& designer) {
    user.WhenShown("TfmSave", [](QWidget& dialog) {
      // The name contains a colon itself, the character that parts number and name in a caption.
      Enter(dialog, "Edt_type", "shift 08:30");
      Click(dialog, "btnOk");
    });
    Trigger(designer, "acSaveAs");
    EXPECT_EQ(TextOf(designer, "cbStyle"), "5:shift 08:30");
    user.WhenShown("TfmExchange", [&](QWidget& form) {
      EXPECT_THAT(Column(form, 0), ElementsAre("销售单 (5:shift 08:30)"));
      Click(form, "btnUpload");
      Click(form, "btnClose");
    });
    Trigger(designer, "acExchange");
    designer.close();
  });
  engine.Design();
  EXPECT_EQ(server.Find("销售单"_t, 4).value().name, "shift 08:30"_t);

  // The folder has to be switched before the second store is created, so that this store works on
  // the copy.
  pqUtils::SetDataDirName("other"_t);
  pqStore::TpqDAOStore otherStore;
  user.WhenShown("TfmExchange", [&](QWidget& form) {
    ShowAllStyles(form);
    EXPECT_THAT(Column(form, 3), ElementsAre("本机没上传过，中心没有", "本机没有，中心有"));
    Find<QTreeWidget>(form, "lvMain").topLevelItem(1)->setCheckState(0, Qt::Checked);
    Click(form, "btnDownload");
    Click(form, "btnRefresh");
    // The style has index 4 on the server and index 2 here. Two rows instead of three show that
    // both copies are recognised as one style in spite of that.
    EXPECT_THAT(Column(form, 0), ElementsAre("销售单 (2:针式三联)", "销售单 (3:shift 08:30)"));
    EXPECT_THAT(Column(form, 3), ElementsAre("本机没上传过，中心没有", "版本一样，内容也一样"));
    Click(form, "btnClose");
  });
  fuExchange::ShowExchange(otherStore, "销售单.QVK"_t, 1, "2:针式三联"_t);
  EXPECT_THAT(otherStore.GetStyleList("销售单"_t).at(2), "3:shift 08:30"_t);

  user.WhenShown("TfmExchange", [&](QWidget& form) {
    EXPECT_THAT(Column(form, 0), ElementsAre("销售单 (3:shift 08:30)"));
    EXPECT_THAT(Column(form, 3), ElementsAre("版本一样，内容也一样"));
    // Equal copies lead to a question in both directions. No answer is queued, and the version
    // below stays at 1, so the upload does not go through.
    Click(form, "btnDownload");
    Click(form, "btnUpload");
    Click(form, "btnClose");
  });
  fuExchange::ShowExchange(otherStore, "销售单.QVK"_t, 2, "3:shift 08:30"_t);
  EXPECT_THAT(user.desktop.Messages(),
              ElementsAre(StartsWith("进入设计前初始化数据失败"), "上传成功", "下载成功",
                          "销售单 (3:shift 08:30) 版本一样，内容也一样，您确定下载吗？",
                          "销售单 (3:shift 08:30) 版本一样，内容也一样，您确定上传吗？"));
  EXPECT_EQ(otherStore.GetStyleCount("销售单"_t), 3);
  EXPECT_EQ(server.Find("销售单"_t, 4).value().version, 1);
  // An upload under the local index would have left a second copy at 2.
  EXPECT_EQ(server.Find("销售单"_t, 2), std::nullopt);
}

}  // namespace
}  // namespace pq
