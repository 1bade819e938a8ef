// Builds the style of a delivery note, writes one such note and prints it.
var writer = new ActiveXObject("PqCtl.pqWriteData");

function check(result, what) {
  if (result !== 0) throw new Error(what + " gave " + result + ", ErrCode " + writer.ErrCode);
}

var LEFT = 0, CENTRE = 1, RIGHT = 2;
var AS_TEXT = -1;
var PORTRAIT = 0;

// Each cell is [text, width, alignment, decimals]. `look` may give boxed, height, font and size.
function addLine(cells, look) {
  var box = look.boxed ? 1 : 0;
  check(writer.AddLine(cells.length), "AddLine");
  cells.forEach(function (cell) {
    var format = cell.length > 3 ? cell[3] : AS_TEXT;
    check(writer.AddCell(cell[0], cell[1], 10, box, 1, box, 1, box, 1, box, 1,
                         0, format, cell[2], CENTRE), "AddCell");
    if (look.font) writer.SetCellFont(look.font, look.size || 10, 0, 0, 0, 0);
  });
  writer.SetLineHeight(look.height || 28);
  writer.EndLine();
}

// "@" is a field of the head, "#" of the rows; "^" is a total, "~" the same in capitals.
check(writer.CreateReport("送货单", PORTRAIT), "CreateReport");
writer.SetReportMargin(20, 20, 20, 20);
addLine([["送 货 单", 640, CENTRE]], { font: "黑体", size: 18, height: 56 });
addLine([["客户：", 50, LEFT], ["@客户", 250, LEFT], ["日期：", 50, LEFT], ["@日期", 110, LEFT],
         ["单号：", 50, LEFT], ["@单据编号", 130, LEFT]], {});
addLine([["序号", 50, CENTRE], ["品名", 250, CENTRE], ["单位", 60, CENTRE], ["数量", 80, CENTRE],
         ["单价", 90, CENTRE], ["金额", 110, CENTRE]], { boxed: true, font: "黑体" });
addLine([["#序号", 50, CENTRE], ["#品名", 250, LEFT], ["#单位", 60, CENTRE], ["#数量", 80, RIGHT, 0],
         ["#单价", 90, RIGHT, 2], ["#金额", 110, RIGHT, 2]], { boxed: true });
addLine([["合计", 50, CENTRE], ["~金额", 310, LEFT], ["^数量", 80, RIGHT, 0], ["", 90, LEFT],
         ["^金额", 110, RIGHT, 2]], { boxed: true });
addLine([["制单：", 50, LEFT], ["@制单人", 250, LEFT], ["收货人签字：", 230, LEFT],
         ["`总页码", 110, RIGHT]], { height: 40 });
check(writer.EndReport(), "EndReport");

// Name, unit, quantity, and price in fen.
var goods = [
  ["六角螺栓 M8×40", "盒", 12, 1850],
  ["不锈钢垫片 Φ8", "盒", 30, 625],
  ["深沟球轴承 6204", "个", 8, 2380],
  ["镀锌无缝钢管 DN25", "根", 15, 8600],
  ["三相异步电动机 1.5kW", "台", 2, 68000]
];
var cells = [];
goods.forEach(function (item, index) {
  cells.push(index + 1, item[0], item[1], item[2], item[3] / 100, item[2] * item[3] / 100);
});

// The style number -1 chooses the style by the title; a width of 0 lets a column hold 255 bytes.
check(writer.WriteData(-1, "送货单",
                       ["客户:江南机电设备有限公司", "日期:2026-03-05", "单据编号:SH-20260305-01"],
                       ["制单人:王小明"],
                       [0, 0, 0, 0, 0, 0], ["序号", "品名", "单位", "数量", "单价", "金额"],
                       cells), "WriteData");

if (writer.PrintWithoutDialog() < 1000) throw new Error("the note was not printed");
