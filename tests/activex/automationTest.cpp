/*
 * Drives the controls of the built library through their binary interfaces, as a compiled host
 * would, without a script. The fixture makes one data writer for each test, and Invoke calls it by
 * dispatch number and folds the result or the failure into one string to compare. The tests pin
 * down what hosts depend on: member numbers and slots, conversion of arguments, array bounds,
 * safety options, unloading and registration.
 */
#include <gmock/gmock.h>

#include "activex/controlLibrary.h"
#include "platform/registry/registry.h"
#include "platform/table/packet.h"
#include "platform/text/numbers.h"
#include "support/tables.h"

namespace pq::test {
namespace {

using testing::ElementsAre;

class AutomationTest : public testing::Test {
 protected:
  // The result as text, or the status in hexadecimal.
  std::string Invoke(int32_t dispId, uint16_t kinds, std::vector<Variant> arguments) {
    // The arguments are passed as a pointer into this object's view, so it has to live until the
    // call returns.
    const LentVariant lent(Variant::Array{std::move(arguments)});
    pqVariant result{};
    const Status status =
        writer_->Invoke(dispId, kinds, lent.View().value.items, lent.View().count, &result);
    // Checked on every call: there is a description exactly when the status is a failure, so a
    // success must not show the text of an earlier one.
    EXPECT_EQ(status < 0, *writer_->GetErrorDescription() != u'\0');
    if (status < 0) return Format("%X"_t, static_cast<uint32_t>(status)).ToUtf8();
    return Variant::CopyOf(result).ToText().ToUtf8();
  }

  ControlLibrary library_;
  // Declared after library_, and therefore released before it: the control's code lies in that
  // library.
  Ref<IpqWriteData> writer_ = library_.Create<IpqWriteData>(kWriteDataClassId);
};

TEST_F(AutomationTest, TheTypeLibraryKeepsItsNumbers) {
  const TypeLibrary* library = nullptr;
  const TypeInfo* writer = nullptr;
  ASSERT_EQ(writer_->GetTypeInfo(&library, &writer), kOk);
  std::vector<std::string> types;
  // Each type becomes its name, the first field of its id and the dispatch numbers of its members
  // in table order. A number that stands twice, such as 228, has two entries in the table.
  for (const TypeInfo* type : std::span(library->types, library->typeCount)) {
    Text text = Format("%s %X"_t, FromHostText(type->name), type->id.data1);
    for (const MemberInfo& member : std::span(type->members, type->memberCount)) {
      text += Format(" %d"_t, member.dispId);
    }
    types.push_back(text.ToUtf8());
  }
  EXPECT_THAT(
      types,
      ElementsAre("IpqOCXReport 87C29E06 552 217 219 220 221 222 223",
                  "IpqOCXReportEvents A1A8FAA2 203 205 201", "pqOCXReport 90CE0878",
                  "IpqWriteData 36F992A3 201 202 203 205 206 207 208 209 210 211 212 213 214 "
                  "204 215 216 217 218 219 220 221 222 223 224 225 226 227 228 228 229 229 "
                  "230 231 232 233 234 235 236 237 238",
                  "pqWriteData 340FC08C", "IpqPOSPrint 4D6607C2 201 202 207 208 209 210 203",
                  "pqPOSPrint 9B983936", "IprnBarCode 3AAB3FDC 1 2 203 204 205 206",
                  "prnBarCode 6CFB0BE6"));

  // A host in C finds ErrCode, the thirteenth member, in the slot after those of IDispatch.
  using Getter = Status (*)(void* self, int32_t* value);
  // A COM object begins with the pointer to its function table. All slots are read as getters
  // here, which fits the one that is called.
  const Getter* slots = *reinterpret_cast<Getter**>(writer_.Get());
  EXPECT_EQ(FromHostText(writer->members[12].name), "ErrCode"_t);
  // Leaves the error code at 2, so that the slot below has something other than 0 to deliver.
  EXPECT_EQ(writer_->WriteReportHead(u"1", u"", {}), 1);
  int32_t code = 0;
  // Slots 0 to 6 belong to IUnknown (three) and IDispatch (four), so the member at index 12 is in
  // slot 19.
  EXPECT_EQ(slots[7 + 12](writer_.Get(), &code), kOk);
  EXPECT_EQ(code, 2);
  EXPECT_EQ(writer_->GetErrCode(nullptr), kNullPointer);
}

TEST_F(AutomationTest, DispatchConvertsArgumentsAndDescribesFailures) {
  int32_t dispId = 0;
  EXPECT_EQ(writer_->GetIDOfName(u"Nothing", &dispId), kUnknownName);
  // Names are found whatever their case.
  EXPECT_EQ(writer_->GetIDOfName(u"setlineHEIGHT", &dispId), kOk);
  EXPECT_EQ(dispId, 217);

  // Text with blanks, a fraction, null and a boolean all convert, and the method answers -1.
  // 80020005 is the type mismatch: for text that is no number, for an array, and for 3e9, which
  // exceeds the 2147483647 of a signed 32-bit integer.
  const std::pair<Variant, const char*> heights[] = {
      {" 12 "_t, "-1"},  {11.5, "-1"},         {Variant::Null{}, "-1"},
      {true, "-1"},      {"高"_t, "80020005"}, {Variant::Array{}, "80020005"},
      {3e9, "80020005"},
  };
  for (const auto& [height, outcome] : heights) EXPECT_EQ(Invoke(217, kMethod, {height}), outcome);
  EXPECT_EQ(Invoke(218, kMethod, {"宋体"_t, 9, true, 0, 0, 256}), "80020005");
  // 8002000E stands for a wrong number of arguments, 80020003 for a member that does not exist or
  // cannot be used in this way.
  EXPECT_EQ(Invoke(217, kMethod, {}), "8002000E");
  EXPECT_EQ(Invoke(217, kMethod, {1, 2}), "8002000E");
  EXPECT_EQ(Invoke(214, kPropertyPut, {1}), "80020003");
  EXPECT_EQ(Invoke(999, kMethod, {}), "80020003");

  EXPECT_EQ(Invoke(229, kPropertyPut, {12.5}), "");
  // Script hosts often set both flags, because reading a property and calling a method without
  // arguments look alike to them.
  EXPECT_EQ(Invoke(229, kMethod | kPropertyGet, {}), "12.5");
  EXPECT_EQ(Invoke(204, kMethod, {}), "80020009");  // Print, without a bill.
  EXPECT_EQ(Invoke(201, kMethod, {1, "a"_t, Variant()}), "1");
}

TEST_F(AutomationTest, ArraysKeepTheirBoundsAndReferencesAreFollowed) {
  const LentVariant widths(Variant::Array{{0, 0}});
  const LentVariant titles(Variant::Array{{"甲"_t, "乙"_t}});
  const LentVariant text("1\n2"_t);
  // The second value is the lower bound: 3 and 4 have the indices 2 and 3.
  const LentVariant fromTwo(Variant::Array{{3, 4}, 2});
  const LentVariant fromOne(Variant::Array{{5, 6}, 1});
  const auto write = [&](const pqVariant& rows) {
    int32_t value = -1;
    writer_->WriteRowData(rows, &value);
    return value;
  };
  int32_t value = -1;
  writer_->WriteColOption(widths.View(), titles.View(), &value);
  // The text arrives through a reference, and its line break separates the cells, which gives the
  // row 1|2.
  EXPECT_EQ(write({.type = pqvReference, .value = {.items = &text.View()}}), 0);
  EXPECT_EQ(write(fromTwo.View()), 0);
  EXPECT_EQ(write(fromOne.View()), 1);  // It must not run into the last row written.
  EXPECT_THAT(RowTexts(table::LoadFromFile(Installation() / "data/Table_M.cds")),
              ElementsAre("1|2", "3|4"));
}

TEST_F(AutomationTest, AnswersTheSafetyQuery) {
  const auto safety = library_.Create<IObjectSafety>(kBarCodeClassId);
  const auto ask = [&](const Guid& id) {
    // No answer below contains a 9, so an output that was left untouched would be noticed.
    uint32_t supported = 9;
    uint32_t enabled = 9;
    const Status status = safety->GetInterfaceSafetyOptions(id, &supported, &enabled);
    return std::tuple(status, supported, enabled);
  };
  EXPECT_EQ(ask(IDispatch::kId), std::tuple(kOk, 3u, 0u));
  // Of the mask 0xD and the values 0xF, only bit 1 is also among the supported options 3, so 1 is
  // enabled afterwards. It is set through IDispatch and read back through IprnBarCode, so the two
  // share it.
  EXPECT_EQ(safety->SetInterfaceSafetyOptions(IDispatch::kId, 0xD, 0xF), kOk);
  EXPECT_EQ(safety->SetInterfaceSafetyOptions(IpqWriteData::kId, 3, 3), kNoInterface);
  EXPECT_EQ(ask(IprnBarCode::kId), std::tuple(kOk, 3u, 1u));
  EXPECT_EQ(ask(IpqWriteData::kId), std::tuple(kNoInterface, 0u, 0u));
  EXPECT_EQ(safety->GetInterfaceSafetyOptions(IDispatch::kId, nullptr, nullptr), kNullPointer);
}

TEST_F(AutomationTest, MayBeUnloadedWithoutControlsAndLocks) {
  EXPECT_EQ(library_.Call("DllCanUnloadNow"), kFalse);
  writer_ = {};
  // An unknown class has no factory, and a known one makes no control for an interface that it
  // lacks. Neither attempt may leave the library counted as in use.
  EXPECT_FALSE(library_.Factory(IDispatch::kId));
  EXPECT_FALSE(library_.Create<IpqWriteData>(kPOSPrintClassId));
  EXPECT_EQ(library_.Call("DllCanUnloadNow"), kOk);

  // The factory is released at the end of this statement, but its lock has to stay until another
  // factory takes it back.
  library_.Factory(kPOSPrintClassId)->LockServer(true);
  EXPECT_EQ(library_.Call("DllCanUnloadNow"), kFalse);
  library_.Factory(kPOSPrintClassId)->LockServer(false);
  EXPECT_EQ(library_.Call("DllCanUnloadNow"), kOk);
}

TEST_F(AutomationTest, RegistersAndUnregistersItself) {
  const registry::Key classes(registry::Hive::kLocalMachine, "Software\\Classes"_t);
  const auto read = [&](const Text& path, const Text& name = {}) {
    return classes.Subkey(path).ReadText(name).value_or(Text());
  };
  ASSERT_EQ(library_.Call("DllRegisterServer"), kOk);
  // The class ids are looked up from the program names, the way a host gets from a name to a
  // library.
  const Text panel = "CLSID\\"_t + read("PqCtl.pqOCXReport\\CLSID"_t);
  const Text writer = "CLSID\\"_t + read("PqCtl.pqWriteData\\CLSID"_t);
  EXPECT_EQ(panel, "CLSID\\{90CE0878-7113-45C9-A2B2-4889C6BE21AE}"_t);
  EXPECT_EQ(read(panel + "\\InprocServer32"_t), FromPath(Installation() / "libpqctl.so"));
  EXPECT_EQ(read(panel + "\\InprocServer32"_t, "ThreadingModel"_t), "Apartment"_t);
  EXPECT_EQ(read(panel + "\\MiscStatus\\1"_t), IntText(0x32191));
  EXPECT_EQ(read(writer + "\\MiscStatus\\1"_t), IntText(0x22591));
  EXPECT_EQ(read("TypeLib\\"_t + read(writer + "\\TypeLib"_t) + "\\1.0"_t), "PqCtl Library"_t);

  EXPECT_EQ(library_.Call("DllUnregisterServer"), kOk);
  EXPECT_FALSE(classes.Exists());

  setenv("PQ_MACHINE_CONFIG", (Installation() / "CONFIG.CFG").c_str(), 1);
  EXPECT_EQ(library_.Call("DllRegisterServer"), kRegistrationFailed);
}

}  // namespace
}  // namespace pq::test
