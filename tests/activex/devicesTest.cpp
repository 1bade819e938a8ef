/*
 * Runs page scripts that call the pqPOSPrint and prnBarCode controls, against small libraries that
 * note each call in a file. The fixture creates both controls before a test installs any library,
 * so the controls have to find the libraries at the time of a call. The tests compare the notes,
 * and the message boxes where a call is refused or a library is missing.
 */
#include "activex/pageTest.h"
#include "platform/table/packet.h"
#include "support/posLibrary.h"
#include "support/tables.h"

namespace pq::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class DevicesTest : public PageTest {
 protected:
  DevicesTest() {
    Run(R"(var pos = new ActiveXObject("PqCtl.pqPOSPrint");
           var bar = new ActiveXObject("PqCtl.prnBarCode");)");
  }

  // One built library is copied under both names, so the calls for either device end up in the
  // same record.
  static void InstallDevices(const char* standIn = "libdevices_complete.so") {
    for (const char* name : {"libkovrin.so", "libzelmix.so"}) {
      files::Copy(BuildFolder() / "tests/activex" / standIn, Installation() / name);
    }
  }

  static std::string DeviceCalls() {
    const Path file = Installation() / "device-calls.txt";
    // Without a file no call was noted, and the record is empty.
    return files::IsFile(file) ? Text::FromGbk(files::Read(file)).ToUtf8() : "";
  }
};

TEST_F(DevicesTest, EachMemberMakesItsCall) {
  InstallPosLibrary();
  InstallDevices();
  const table::Table labels = MakeTable({"品名"}, {{"螺栓"}});
  table::SaveToFile(labels, DataFile("labels.cds"));

  // The names differ on the two sides: SetBarCode arrives as SetBarConfig, and prnBarCode as
  // PrintBarOutEx. The 258 arrives as 2, its lowest byte. Labels.CDS has to find labels.cds, so
  // case does not matter in a page's file names.
  EXPECT_EQ(BoxesOf(R"(
    pos.PosTillo(99, "a.xml", "小票", 258, true); pos.CloseTilloHandle();
    pos.PosOpenCashBox(); pos.PosScreenOut(2, 12.5); pos.ShowPosCfg(); pos.HidePosCfgPage(3);
    pos.PosClose_prn();
    bar.SetBarCode("7"); bar.prnBarCode(2); bar.PrintBarOutEx(3);
    bar.BarConfig("A", "六角螺栓", "螺栓", "M8", "1.50", "690", "宁波");
    bar.PrintBar_Out("A", "六角螺栓", "螺栓", "M8", "1.50", "690", "宁波", 4);
    bar.BarConfigCds("Labels.CDS");)"),
            "");
  EXPECT_THAT(PosCalls(), ElementsAre("PosTilloBs 小票 " + DataFile("a.xml").string() + " 2 design",
                                      "ClosePrintHandle"));
  EXPECT_EQ(DeviceCalls(),
            "PosOpenCashBox\nPosScreenOut 2 12.5\nShowPosCfg 0\nHidePage 3\n"
            "SetBarConfig\nPrintBarOutEx 2\nPrintBarOutEx 3\n"
            "BarConfig 0 A 六角螺栓 螺栓 M8 1.50 690 宁波\n"
            "PrintBar_Out A 六角螺栓 螺栓 M8 1.50 690 宁波 4\nBarConfigCds 0\n");
  EXPECT_EQ(table::LoadFromFile(Installation() / "device-packet"), labels);
}

TEST_F(DevicesTest, FileNamesCannotLeaveTheDataFolder) {
  InstallPosLibrary();
  InstallDevices();
  table::SaveToFile(MakeTable({"秘密"}), Installation() / "secret.cds");
  // The last path climbs from data/sub to the installation folder, where secret.cds does exist, so
  // the refusal cannot come from a missing file.
  for (const char* call :
       {"pos.PosTillo(0, '../CONFIG.CFG', 'a', 0, 0)", "pos.PosTillo(0, 'a', '/etc/passwd', 0, 1)",
        R"(bar.BarConfigCds('sub\\..\\..\\secret.cds'))"}) {
    EXPECT_THAT(BoxesOf(call), HasSubstr("不在数据目录中")) << call;
  }
  EXPECT_THAT(PosCalls(), IsEmpty());
  EXPECT_EQ(DeviceCalls(), "");
}

TEST_F(DevicesTest, AMissingLibraryOrFunctionIsShownAndLogged) {
  const std::string folder = Installation().string() + '/';
  EXPECT_THAT(BoxesOf("pos.CloseTilloHandle()"), HasSubstr("dll " + folder + "Tillo.dll加载失败"));
  EXPECT_THAT(BoxesOf("pos.PosClose_prn()"), HasSubstr("dll " + folder + "Kovrin.dll加载失败"));
  EXPECT_THAT(BoxesOf("bar.prnBarCode(1)"), HasSubstr("加载dll" + folder + "Zelmix.Dll失败"));

  // This library loads but lacks the functions, which has to give other messages than a missing
  // file: one names the function, the other asks for a newer Kovrin.dll.
  InstallDevices("libdevices_empty.so");
  EXPECT_THAT(BoxesOf("bar.SetBarCode('')"),
              HasSubstr("Zelmix.Dll 无法获取 SetBarConfig 方法入口"));
  const char* tooOld = "设备管理器版本过低，请更新Kovrin.dll文件！";
  EXPECT_THAT(BoxesOf("pos.HidePosCfgPage(1)"), HasSubstr(tooOld));
  EXPECT_THAT(LogText(), HasSubstr(tooOld));
}

}  // namespace
}  // namespace pq::test
