#include <gmock/gmock.h>

#include "foundation/vlMethodThread.h"
#include "foundation/vlProgressorIntf.h"
#include "foundation/vlXMLObject.h"
#include "support/failure.h"

namespace pq {
namespace {

using namespace vlClasses;
using namespace vlXMLObject;
using test::FailureOf;

struct TItem : TvlXMLElementObject {
  Text ClassName() const override { return "TItem"_t; }
  std::vector<Property> Properties() override {
    return {Property::Of("Title"_t, title), Property::Of("Count"_t, count), {"Sum"_t, [] {
                                                                               return Text();
                                                                             }}};
  }
  Text title;
  int32_t count = 0;
};

struct Document : TvlXMLObject {
  Document() {
    RootClass = ClassOf<TItem>();
    ClassMap.RegisterClass("Item"_t, RootClass);
  }
  using TvlXMLObject::ClassMap;
};

TEST(XmlObject, WritesWhatItReadInItsOwnLayout) {
  Document document;
  document.LoadFromText(
      "<Any>\n <Item count='2' Title=' 錦&lt;&amp;\"&#10;甲 '><Item/></Item>\n</Any>"_t,
      Whitespace::kKeep);
  EXPECT_EQ(document.Root->GetChild(0).Line, 2);
  EXPECT_EQ(Text::FromGbk(document.SaveToStream()).ToUtf8(),
            "<?xml version=\"1.0\" encoding=\"GBK\"?>\n"
            "<Item Title=\"\" Count=\"0\">\n"
            "  <Item Title=\"錦&lt;&amp;&quot;\r\n甲\" Count=\"2\">\n"
            "    <Item Title=\"\" Count=\"0\"/>\n"
            "  </Item>\n"
            "</Item>\n");
}

TEST(XmlObject, NamesWhatItCannotMap) {
  Document document;
  const std::pair<Text, const char*> cases[] = {
      {"<a><Row/></a>"_t, "没有定义“Row”节点对应的类"},
      {"<a Size='1'/>"_t, "设置“TItem.Size=1”失败："},
      {"<a Count='x'/>"_t, "设置“TItem.Count=x”失败："},
      {"<a Sum='1'/>"_t, "设置“TItem.Sum=1”失败："},
      {"<a>字</a>"_t, "设置“TItem.Text=字”失败："},
  };
  for (const auto& c : cases) {
    EXPECT_THAT(FailureOf([&] { document.LoadFromString(c.first); }),
                testing::StartsWith(c.second));
  }
  EXPECT_EQ(FailureOf([&] { document.LoadFromFile("none.xml"); }), "文件“none.xml”不存在");
  EXPECT_EQ(FailureOf([&] { document.ClassMap.RegisterClass("Item"_t, {"TOther"_t}); }),
            "TOther“Item”已被“TItem”注册");
}

TEST(ObjectList, FreesEachObjectOnceAndOnlyWhileItOwnsThem) {
  const auto token = std::make_shared<int>();
  auto* const object = new std::shared_ptr<int>(token);
  TvlObjectList<std::shared_ptr<int>> list;
  for (const bool owns : {false, true}) {
    list.OwnsObjects = owns;
    list.Add(object);
    list.Add(object);
    list.Clear();
    EXPECT_EQ(token.use_count(), owns ? 1 : 2);
  }
}

TEST(MethodThread, ReportsAFailureAndEndsAllTheSame) {
  TextList calls;
  {
    TvlExecuteMethodThread thread(TvlExecuteMethodThread::Start::kSuspended,
                                  [] { throw Exception("缺纸"_t); });
    thread.OnError = [&](auto&, const Text& message) { calls.push_back(message); };
    thread.OnDone = [&](auto&) { calls.push_back("done"_t); };
    thread.Resume();
    thread.WaitFor();
    EXPECT_EQ(thread.ErrorMessage(), "缺纸"_t);
  }
  EXPECT_THAT(calls, testing::ElementsAre("缺纸"_t, "done"_t));
}

TEST(DualProgressor, ShowsTheSubBarFromThreeStepsOn) {
  vlProgressorIntf::TvlAbstractDualProgressor progress;
  progress.SetSubSteps(10, 4);
  EXPECT_TRUE(progress.GetSubVisible());
  EXPECT_EQ(progress.GetSubMax(), 3);
  for (const int chunk : {4, 0}) {
    progress.SetSubSteps(8, chunk);
    EXPECT_FALSE(progress.GetSubVisible());
  }
}

}  // namespace
}  // namespace pq
