#include "activex/devices/fuBarCode.h"

#include <array>

#include "activex/PqCtl_TLB.h"
#include "activex/automation/control.h"
#include "activex/devices/deviceLibrary.h"
#include "activex/pqOCXUtils.h"
#include "platform/table/packet.h"
#include "pq/deviceLibraries.h"

namespace pq::fuBarCode {
namespace {

// The texts of a label in GBK, in the order of TBarData.
class LabelTexts {
 public:
  explicit LabelTexts(auto... wideTexts) : texts_{FromHostText(wideTexts)...} {}

  // Valid while this object lives.
  TBarData View() const {
    return std::apply([](const auto&... text) { return TBarData{text.Gbk().c_str()...}; }, texts_);
  }

 private:
  std::array<Text, 7> texts_;
};

class TfmBarCode final : public automation::Control<IprnBarCode> {
 public:
  TfmBarCode() : Control(*PqCtl_TLB::kBarCodeClass.defaultInterface) {}

  Status SetBarCode(const char16_t*) override {
    return RunAndReport([&] { LoadZelmixDll().Entry<decltype(::SetBarConfig)>("SetBarConfig")(); });
  }

  Status prnBarCode(int32_t copies) override { return PrintBarOutEx(copies); }

  Status BarConfig(const char16_t* userCode, const char16_t* fullName, const char16_t* name,
                   const char16_t* standard, const char16_t* unitPrice, const char16_t* barCode,
                   const char16_t* area) override {
    return RunAndReport([&] {
      const LabelTexts texts(userCode, fullName, name, standard, unitPrice, barCode, area);
      const TBarData item = texts.View();
      LoadZelmixDll().Entry<decltype(::BarConfig)>("BarConfig")(0, &item);
    });
  }

  Status BarConfigCds(const char16_t* cdsFileName) override {
    return RunAndReport([&] {
      auto& configure = LoadZelmixDll().Entry<decltype(::BarConfigCds)>("BarConfigCds");
      const Path file = pqOCXUtils::DataFileNamed(FromHostName(cdsFileName));
      const LentVariant packet(Variant::Blob{table::ToPacket(table::LoadFromFile(file))});
      configure(0, &packet.View());
    });
  }

  Status PrintBar_Out(const char16_t* userCode, const char16_t* fullName, const char16_t* name,
                      const char16_t* standard, const char16_t* unitPrice, const char16_t* barCode,
                      const char16_t* area, int32_t copies) override {
    return RunAndReport([&] {
      const LabelTexts texts(userCode, fullName, name, standard, unitPrice, barCode, area);
      const TBarData item = texts.View();
      auto& print = LoadZelmixDll().Entry<decltype(::PrintBar_Out)>("PrintBar_Out");
      print(item.UserCode, item.FullName, item.Name, item.Standard, item.UnitPrice, item.BarCode,
            item.Area, copies);
    });
  }

  Status PrintBarOutEx(int32_t copies) override {
    return RunAndReport(
        [&] { LoadZelmixDll().Entry<decltype(::PrintBarOutEx)>("PrintBarOutEx")(copies); });
  }

 private:
  const devices::DeviceLibrary& LoadZelmixDll() {
    return zelmix_ ? *zelmix_ : zelmix_.emplace("Zelmix.Dll"_t, "加载dll%s失败"_t);
  }

  std::optional<devices::DeviceLibrary> zelmix_;
};

}  // namespace

Ref<IDispatch> CreateControl() { return Ref<IDispatch>::Adopt(new TfmBarCode); }

}  // namespace pq::fuBarCode
