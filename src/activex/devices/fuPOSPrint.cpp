#include "activex/devices/fuPOSPrint.h"

#include "activex/PqCtl_TLB.h"
#include "activex/automation/control.h"
#include "activex/devices/deviceLibrary.h"
#include "activex/pqOCXUtils.h"
#include "pq/deviceLibraries.h"
#include "pq/posLibrary.h"

namespace pq::fuPOSPrint {
namespace {

class TfmPOSPrint final : public automation::Control<IpqPOSPrint> {
 public:
  TfmPOSPrint() : Control(*PqCtl_TLB::kPOSPrintClass.defaultInterface) {}

  Status PosTillo(int32_t, const char16_t* dataFileName, const char16_t* moduleFileName,
                  int32_t printType, uint8_t isDesign) override {
    return RunAndReport([&] {
      auto& print = LoadTilloDll().Entry<decltype(::PosTilloBs)>("PosTilloBs");
      const Text dataFile = FromPath(pqOCXUtils::DataFileNamed(FromHostName(dataFileName)));
      // The library looks for the layout in the data folder itself, so that name is only checked.
      const Text layout = FromHostName(moduleFileName);
      pqOCXUtils::DataFileNamed(layout);
      print(layout.Gbk().c_str(), dataFile.Gbk().c_str(), static_cast<uint8_t>(printType),
            isDesign != 0);
    });
  }

  Status CloseTilloHandle() override {
    return RunAndReport(
        [&] { LoadTilloDll().Entry<decltype(::ClosePrintHandle)>("ClosePrintHandle")(); });
  }

  Status PosOpenCashBox() override {
    return RunAndReport(
        [&] { LoadKovrinDll().Entry<decltype(::PosOpenCashBox)>("PosOpenCashBox")(); });
  }

  Status PosScreenOut(int32_t type, const char16_t* money) override {
    return RunAndReport([&] {
      auto& show = LoadKovrinDll().Entry<decltype(::PosScreenOut)>("PosScreenOut");
      show(type, FromHostText(money).Gbk().c_str());
    });
  }

  Status ShowPosCfg() override {
    return RunAndReport([&] { LoadKovrinDll().Entry<decltype(::ShowPosCfg)>("ShowPosCfg")(0); });
  }

  Status PosClose_prn() override {
    return RunAndReport([&] { LoadKovrinDll(); });
  }

  Status HidePosCfgPage(int32_t pageIndex) override {
    return RunAndReport([&] {
      if (!LoadKovrinDll().Has("HidePage")) {
        throw Exception("设备管理器版本过低，请更新Kovrin.dll文件！"_t);
      }
      LoadKovrinDll().Entry<decltype(::HidePage)>("HidePage")(pageIndex);
    });
  }

 private:
  using Library = std::optional<devices::DeviceLibrary>;

  static const devices::DeviceLibrary& Load(Library& library, const Text& fileName) {
    return library ? *library : library.emplace(fileName, "dll %s加载失败"_t);
  }

  const devices::DeviceLibrary& LoadTilloDll() { return Load(tillo_, "Tillo.dll"_t); }
  const devices::DeviceLibrary& LoadKovrinDll() { return Load(kovrin_, "Kovrin.dll"_t); }

  // The receipt library is unloaded first.
  Library kovrin_;
  Library tillo_;
};

}  // namespace

Ref<IDispatch> CreateControl() { return Ref<IDispatch>::Adopt(new TfmPOSPrint); }

}  // namespace pq::fuPOSPrint
