#!/usr/bin/env bash
# Makes assets/fonts/kat-cjk-bold.otf: the glyphs the labels can show, cut
# from Noto Sans CJK SC Bold (Debian's fonts-noto-cjk) and renamed so it
# never clashes with an installed Noto; and copies Wine's Tahoma Bold
# (Debian's fonts-wine) beside it.
# Usage: tools/artwork/subset-cjk.sh [ASSETS_DIR]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
out=${1:-$here/../../assets}/fonts
mkdir -p "$out"
noto=/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc
tahoma=/usr/share/wine/fonts/tahomabd.ttf

/usr/bin/python3 - "$noto" "$out/kat-cjk-bold.otf" <<'PY'
import sys
from fontTools.ttLib import TTCollection
from fontTools import subset

source, target = sys.argv[1], sys.argv[2]
# The class names, and the digits and signs of every value a label shows.
text = "狂战士魔法师龙骑士圣射手" + "0123456789 ~-+.:/MAX"
# What the preview balloon and the paste message say, in the same font:
# field names, refusal reasons, the reasons a paste is refused
# (planning/preview.cpp, planning/build_code.cpp, qt/main_window.cpp).
text += "→一上下不业个中之了二于体余保值先再减几出击则初到制前剩剪力功动发变可同后和回在复多太始字存完对将属已度开式弹当御性恢慧成或技抄持换捷提摘改攻敏数整文无是智替有本板校格次此没点爆版物率理用的码示神移空符等粘精级给职能被要规认识贴起超过还连速避配里量错长间防降验（），："
# The context menu's entries and notes (planning/context_menu.cpp).
text += "撤销重做关闭按住或连续点击十次加满减到底滚轮向上下：，"
# The target planner's answer and its copy messages, which its result area
# and the balloon show (planning/target_planner.cpp, planning/messages.cpp).
text += "、。与为交从但使入全准分升单即取基够头它并应所把时显暂最未标比消独现生目算设输达部都限需高"
# The preview's refusals of a level down and of a class to come
# (planning/preview.cpp), the menu's 显示差值 (planning/window_model.cpp),
# and the reasons a paste is refused (planning/build_code.cpp).
text += "至少尚差" + "以内别只失容得效该误请败"
# The touch pad's keys and its link message (planning/messages.cpp).
text += "链接好友×−"
collection = TTCollection(source)
font = next(f for f in collection.fonts
            if f["name"].getDebugName(1) == "Noto Sans CJK SC")
options = subset.Options()
options.layout_features = ["*"]
options.name_IDs = ["*"]
options.notdef_outline = True
subsetter = subset.Subsetter(options)
subsetter.populate(text=text)
subsetter.subset(font)

family = "KAT Planner CJK"
names = {1: family, 2: "Bold", 4: family + " Bold", 6: "KATPlannerCJK-Bold",
         16: family, 17: "Bold", 3: "KATPlannerCJK-Bold;subset of Noto Sans CJK SC Bold"}
table = font["name"]
for record in list(table.names):
    if record.nameID in names or record.nameID in (18, 21, 22):
        table.removeNames(nameID=record.nameID)
for name_id, value in names.items():
    table.setName(value, name_id, 3, 1, 0x409)
    table.setName(value, name_id, 1, 0, 0)
font["CFF "].cff.fontNames = ["KATPlannerCJK-Bold"]
# Keep the source's timestamp so the subset is the same byte for byte each run.
font.recalcTimestamp = False
font.save(target)
PY

cp "$tahoma" "$out/tahoma-bold.ttf"
{
  echo "kat-cjk-bold.otf is a subset of Noto Sans CJK SC Bold, renamed \"KAT Planner CJK\","
  echo "under the SIL Open Font License 1.1. Debian's fonts-noto-cjk copyright follows."
  echo
  cat /usr/share/doc/fonts-noto-cjk/copyright
} >"$out/LICENSE-kat-cjk-bold.txt"
{
  echo "tahoma-bold.ttf is Wine's Tahoma Bold (tahomabd.ttf), under the GNU Lesser General"
  echo "Public License 2.1 or later. Debian's fonts-wine copyright and the licence text follow."
  echo
  cat /usr/share/doc/fonts-wine/copyright
  echo
  cat /usr/share/common-licenses/LGPL-2.1
} >"$out/LICENSE-tahoma-bold.txt"
