/*
 * Describes the library's controls as constant tables, from the members of each interface up to
 * kLibrary, which is the root a reader starts from. Each member table ties published names and
 * dispatch numbers to methods of an interface class. Interface wraps such a table in a TypeInfo,
 * Class points a control at its interface, and kTypes gathers both for kLibrary. The links are
 * plain pointers between objects of static storage, all built at compile time, so nothing has to
 * be initialised first and nothing is ever freed.
 */
#include "activex/PqCtl_TLB.h"

#include <span>

#include "activex/automation/binding.h"

namespace pq::PqCtl_TLB {
namespace {

using automation::Getter;
using automation::Method;
using automation::ReturningInteger;
using automation::Setter;
using automation::Unmarked;
using automation::WithDefault;

using Panel = IpqOCXReport;
// Entries stand in slot order, so they must not be sorted by number: AboutBox has 552 and comes
// first. The published name is a text of its own beside the method pointer, so renaming a C++
// method leaves the name that callers use unchanged.
constexpr MemberInfo kPanelMembers[] = {
    Method<&Panel::AboutBox>(u"AboutBox", 552, {}, u"帮助窗口"),
    Method<&Panel::PrintReport>(u"PrintReport", 217, {u"M_data", u"D_data", u"szRpt_name"},
                                u"打印报表函数(调用成功返回1，错误返回－1)"),
    Method<&Panel::SetcompanyData>(u"SetcompanyData", 219, {u"values"}, u"设置公司附加信息"),
    Method<&Panel::GetCanCloseSelf>(u"GetCanCloseSelf", 220, {},
                                    u"1 : 发现打印预览窗口 2:发现设计窗口  0:可以关闭"),
    Method<&Panel::QuickPosPrint>(u"QuickPosPrint", 221),
    Method<&Panel::UnRegisterHotKeys>(u"UnRegisterHotKeys", 222),
    WithDefault(0, Method<&Panel::SetQuickPrint>(u"SetQuickPrint", 223, {u"AValue"},
                                                 u"设置快速打印模式,1为使用快速打印")),
};

// These entries name no method of a C++ class, so `binding` stays null and code that walks the
// members must not follow it here. Fields left out keep the defaults of MemberInfo: kind kMethod,
// no result, no parameters, and for OnActivate also returnsDirectly false.
constexpr MemberInfo kPanelEventMembers[] = {
    {.name = u"OnCreate", .dispId = 203, .returnsDirectly = true},
    {.name = u"OnDestroy", .dispId = 205, .returnsDirectly = true},
    {.name = u"OnActivate", .dispId = 201},
};

using Writer = IpqWriteData;
// Dispatch numbers are given by hand and do not follow the position: Print has 204 but stands
// after ErrCode with 214. They are distinct only within one interface, as 217 is SetLineHeight
// here and PrintReport in the panel. A property that can be read and written takes two entries
// with one name and one number, such as StyleIndex with 228, so a lookup by number must also
// compare the kind. AddCell names 15 parameters, which is exactly kMaxParameters; a longer list
// needs that limit raised first.
constexpr MemberInfo kWriterMembers[] = {
    ReturningInteger(Method<&Writer::WriteReportHead>(u"WriteReportHead", 201,
                                                      {u"ReportType", u"Title", u"HeadData"})),
    Method<&Writer::WriteRowData>(u"WriteRowData", 202, {u"RowData"}),
    Method<&Writer::WriteData>(
        u"WriteData", 203,
        {u"ReportType", u"Title", u"HeadData", u"EndData", u"ColWidth", u"ColTitle", u"RowData"}),
    Method<&Writer::WriteColOption>(u"WriteColOption", 205, {u"ColWidth", u"ColTitle"}),
    Method<&Writer::WriteReportEnd>(u"WriteReportEnd", 206, {u"EndData"}),
    Method<&Writer::CreateReport>(u"CreateReport", 207, {u"ARptName", u"Aflg"}),
    Method<&Writer::AddLine>(u"AddLine", 208, {u"ALineCount"}),
    Method<&Writer::AddCell>(
        u"AddCell", 209,
        {u"AText", u"AcellWidth", u"AFontSize", u"ATopLine", u"ATopLineWidth", u"ALeftLine",
         u"ALeftLineWidth", u"ARightLine", u"ARightLineWidth", u"ABottomLine", u"ABottomLineWidth",
         u"ACellWrap", u"ADecimal", u"AHorzAlign", u"AVertAlign"}),
    Method<&Writer::EndLine>(u"EndLine", 210),
    Method<&Writer::EndReport>(u"EndReport", 211),
    Method<&Writer::SetReportMargin>(u"SetReportMargin", 212,
                                     {u"ATop", u"ALeft", u"ARight", u"ABottom"}),
    Method<&Writer::MergeCell>(
        u"MergeCell", 213,
        {u"ATopLeftLine", u"ATopLeftCell", u"ARightBottomLine", u"ARightBottomCell"}),
    Getter<&Writer::GetErrCode>(u"ErrCode", 214),
    Method<&Writer::Print>(u"Print", 204),
    Method<&Writer::Preview>(u"Preview", 215),
    Method<&Writer::Design>(u"Design", 216),
    Method<&Writer::SetLineHeight>(u"SetLineHeight", 217, {u"AValue"}),
    Method<&Writer::SetCellFont>(
        u"SetCellFont", 218,
        {u"AFontName", u"AFontSize", u"AIsBold", u"AIsItalic", u"AIsUnderline", u"AIsStrikeOut"}),
    Method<&Writer::PrintWithoutDialog>(u"PrintWithoutDialog", 219),
    Method<&Writer::LoadDetailFromURL>(u"LoadDetailFromURL", 220, {u"URL", u"DataFormat"}),
    Method<&Writer::ExpandPageHeader>(u"ExpandPageHeader", 221, {u"ACellText", u"ACellArray"}),
    Method<&Writer::ExpandPageDetail>(u"ExpandPageDetail", 222, {u"ACellText", u"ACellArray"}),
    Method<&Writer::LoadDataFromVorel3>(u"LoadDataFromVorel3", 223, {u"Data", u"DataVersion"}),
    Getter<&Writer::GetVersion>(u"Version", 224),
    Method<&Writer::ExportData>(u"ExportData", 225, {u"AMode"}),
    Method<&Writer::Execute>(u"Execute", 226),
    Getter<&Writer::GetStyleNames>(u"StyleNames", 227),
    Getter<&Writer::GetStyleIndex>(u"StyleIndex", 228),
    Setter<&Writer::SetStyleIndex>(u"StyleIndex", 228),
    Getter<&Writer::GetTemplateName>(u"TemplateName", 229),
    Setter<&Writer::SetTemplateName>(u"TemplateName", 229),
    Setter<&Writer::SetDataDirName>(u"DataDirName", 230),
    Getter<&Writer::GetVersionInfo>(u"VersionInfo", 231),
    Method<&Writer::ExpandPageRow>(
        u"ExpandPageRow", 232,
        {u"ACellText", u"ACellItems", u"AExpandHeader", u"AExpandDetail", u"AExpandFooter"}),
    Getter<&Writer::GetPrintTimes>(u"PrintTimes", 233),
    Getter<&Writer::GetExportTimes>(u"ExportTimes", 234),
    Setter<&Writer::SetPrintTimesLimit>(u"PrintTimesLimit", 235),
    Method<&Writer::BeginBatchPrint>(u"BeginBatchPrint", 236),
    Method<&Writer::EndBatchPrint>(u"EndBatchPrint", 237),
    Setter<&Writer::SetAllowExport>(u"AllowExport", 238),
};

using Pos = IpqPOSPrint;
// HidePosCfgPage has number 203 yet stands last, after 210, because the position tells the slot
// and the number does not.
constexpr MemberInfo kPosMembers[] = {
    Method<&Pos::PosTillo>(
        u"PosTillo", 201,
        {u"AppHandle", u"DataFileName", u"ModuleFileName", u"PrintType", u"IsDesign"},
        u"小票打印接口"),
    Method<&Pos::CloseTilloHandle>(u"CloseTilloHandle", 202, {}, u"关闭打印接口"),
    Method<&Pos::PosOpenCashBox>(u"PosOpenCashBox", 207, {}, u"Pos设备接口，打开钱箱"),
    Method<&Pos::PosScreenOut>(u"PosScreenOut", 208, {u"nType", u"szMoney"},
                               u"Pos设备接口，在客显屏显示字串"),
    Method<&Pos::ShowPosCfg>(u"ShowPosCfg", 209, {}, u"Pos设备接口，显示pos设备配置界面"),
    Method<&Pos::PosClose_prn>(u"PosClose_prn", 210, {}, u"Pos设备接口，关闭Pos打印接口"),
    Method<&Pos::HidePosCfgPage>(u"HidePosCfgPage", 203, {u"APageIndex"}),
};

using Bar = IprnBarCode;
// The numbers run 1, 2 and then from 203 on, so none can be computed from an index. kPlainInteger
// (22) and kInteger (3) are separate values, and code that switches on the type has to know both.
constexpr MemberInfo kBarCodeMembers[] = {
    Unmarked(ValueType::kText,
             Method<&Bar::SetBarCode>(u"SetBarCode", 1, {u"nBarNumber"}, u"method SetBarCode")),
    Unmarked(ValueType::kPlainInteger,
             Method<&Bar::prnBarCode>(u"prnBarCode", 2, {u"nCopy"}, u"method PrnBarCode")),
    Method<&Bar::BarConfig>(
        u"BarConfig", 203,
        {u"UserCode", u"FullName", u"Name", u"Standard", u"UnitPrice", u"BarCode", u"Area"},
        u"条码打印配置接口"),
    Method<&Bar::BarConfigCds>(u"BarConfigCds", 204, {u"CdsFileName"},
                               u"条码打印配置接口，采用cds传入参数"),
    Method<&Bar::PrintBar_Out>(u"PrintBar_Out", 205,
                               {u"UserCode", u"FullName", u"Name", u"Standard", u"UnitPrice",
                                u"BarCode", u"Area", u"nCopy"},
                               u"条码打印函数"),
    Method<&Bar::PrintBarOutEx>(u"PrintBarOutEx", 206, {u"nCopy"},
                                u"条码打印函数，数据由默认cds文件提供"),
};

// Keeps only the address and length of `members`, so the array must have static storage; a
// temporary would leave the pointer dangling. The length comes from the array itself: the seven
// entries of kPosMembers give memberCount 7.
constexpr TypeInfo Interface(const char16_t* name, const Guid& id, const char16_t* help,
                             std::span<const MemberInfo> members,
                             TypeKind kind = TypeKind::kDualInterface) {
  // The values are positional and must follow the field order of TypeInfo. The cast is needed
  // because braces reject narrowing from size_t, and the size of a function parameter is no
  // constant.
  return {kind, name, id, help, members.data(), static_cast<uint32_t>(members.size())};
}

// The default interface is a reference because a class must have one, while `source` may be null
// for a control without events. Both are kept as addresses, so they must refer to static objects.
constexpr TypeInfo Class(const char16_t* name, const Guid& id, const char16_t* help,
                         const TypeInfo& defaultInterface, const TypeInfo* source = nullptr) {
  // The null pointer and 0 fill the member fields, which a class leaves empty, so that the next
  // two values land in defaultInterface and defaultSource.
  return {TypeKind::kControlClass, name, id, help, nullptr, 0, &defaultInterface, source};
}

constexpr TypeInfo kPanel = Interface(u"IpqOCXReport", Panel::kId,
                                      u"Dispatch interface for VLReport Control", kPanelMembers);
constexpr TypeInfo kPanelEvents = Interface(u"IpqOCXReportEvents", IpqOCXReportEvents::kId,
                                            u"Events interface for VLReport Control",
                                            kPanelEventMembers, TypeKind::kDispatchInterface);
constexpr TypeInfo kWriter = Interface(
    u"IpqWriteData", Writer::kId, u"Dispatch interface for pqWriteData Object", kWriterMembers);
constexpr TypeInfo kPos =
    Interface(u"IpqPOSPrint", Pos::kId, u"Dispatch interface for fmPOSPrint Control", kPosMembers);
constexpr TypeInfo kBarCode =
    Interface(u"IprnBarCode", Bar::kId, u"IprnBarCode Interface", kBarCodeMembers);

// The class objects are defined further down, but their extern declarations in the header are
// enough to take their addresses here. A type left out of this list cannot be found through
// kLibrary, though a class may still point to it.
constexpr const TypeInfo* kTypes[] = {
    &kPanel, &kPanelEvents,   &kOCXReportClass, &kWriter,       &kWriteDataClass,
    &kPos,   &kPOSPrintClass, &kBarCode,        &kBarCodeClass,
};

}  // namespace

// A constexpr object is normally local to its source file; the earlier extern declaration in the
// header gives this one and those below external linkage. This is the one class with an event
// source.
constexpr TypeInfo kOCXReportClass =
    Class(u"pqOCXReport", kOCXReportClassId, u"fmOCXReport Control", kPanel, &kPanelEvents);
constexpr TypeInfo kWriteDataClass =
    Class(u"pqWriteData", kWriteDataClassId, u"fmWriteData Control", kWriter);
constexpr TypeInfo kPOSPrintClass =
    Class(u"pqPOSPrint", kPOSPrintClassId, u"fmPOSPrint Control", kPos);
constexpr TypeInfo kBarCodeClass =
    Class(u"prnBarCode", kBarCodeClassId, u"prnBarCode Class", kBarCode);

// The name is also the first half of each program identifier: with pqWriteData it gives
// PqCtl.pqWriteData, so changing either text changes what callers must ask for. typeCount follows
// kTypes, now 9: five interfaces and four classes.
constexpr TypeLibrary kLibrary{
    .name = u"PqCtl",
    .id = {0x65910C98, 0x5F19, 0x4CF4, {0x91, 0x0F, 0xD0, 0x89, 0x81, 0xB5, 0xDE, 0xD0}},
    .help = u"PqCtl Library",
    .majorVersion = 1,
    .minorVersion = 0,
    .locale = 0x409,
    .types = kTypes,
    .typeCount = std::size(kTypes),
};

}  // namespace pq::PqCtl_TLB
