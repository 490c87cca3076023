"""What a screen reader gets, read from the browser's accessibility tree:
the 18 buttons with the desktop programs' names, each label named by its
caption and described by its field's name, the notice a modal dialog; and
Tab through the buttons in the desktop order."""

import unittest

from page import PageTest, controls, reference_replay, wait_for


def value(node, key):
    return (node.get(key) or {}).get("value")


class Accessibility(PageTest):
    def ax_of(self, selector):
        """The accessibility nodes of the elements `selector` finds, in
        document order, by the DOM nodes the tree names."""
        page = self.page
        nodes = page.ax_nodes()
        by_dom = {node.get("backendDOMNodeId"): node for node in nodes}
        root = page.cdp("DOM.getDocument", {"depth": 0})["root"]["nodeId"]
        found = page.cdp("DOM.querySelectorAll", {"nodeId": root, "selector": selector})["nodeIds"]
        result = []
        for node_id in found:
            backend = page.cdp("DOM.describeNode", {"nodeId": node_id})["node"]["backendNodeId"]
            result.append(by_dom.get(backend))
        return result

    def test_buttons_are_buttons_with_the_desktop_names(self):
        want = [button["name"] for button in controls()["buttons"]]
        nodes = self.ax_of("#window button")
        self.assertNotIn(None, nodes, "a button is missing from the accessibility tree")
        self.assertEqual([value(node, "role") for node in nodes], ["button"] * len(want))
        self.assertEqual([value(node, "name") for node in nodes], want)

    def test_labels_are_named_by_caption_and_described_by_field(self):
        captions = reference_replay()[0]["captions"]
        for label in controls()["labels"]:
            if not label["field"]:
                continue
            with self.subTest(label["name"]):
                nodes = self.ax_of(f"#window [data-name='{label['name']}']")
                self.assertTrue(nodes and nodes[0], f"{label['name']} is not in the tree")
                node = nodes[0]
                self.assertFalse(node.get("ignored"), f"{label['name']} is hidden from readers")
                self.assertEqual(value(node, "name"), captions[label["name"]])
                self.assertEqual(value(node, "description"), label["painted"])

    def test_a_label_names_its_new_caption_after_a_click(self):
        self.page.click("等级 +")
        self.page.wait_captions({"等级框": "2"}, "a click on 等级 +")
        wait_for("the tree to name 等级框 by its new caption",
                 lambda: value(self.ax_of("#window [data-name='等级框']")[0], "name") == "2")

    def test_the_notice_is_a_modal_dialog(self):
        for click in ("职业 +", "职业 +"):
            self.page.click(click)
        self.page.wait_notice(True, "职业 + twice to reach a class still to come")
        dialogs = [node for node in self.page.ax_nodes()
                   if value(node, "role") in ("dialog", "alertdialog") and not node.get("ignored")]
        self.assertEqual(len(dialogs), 1, "one dialog in the tree")
        modal = {prop["name"]: value(prop, "value") for prop in dialogs[0].get("properties", [])}
        self.assertTrue(modal.get("modal"), "the notice's dialog is not modal")

    def test_tab_visits_the_buttons_in_the_desktop_order(self):
        want = [button["name"] for button in controls()["buttons"]]
        page = self.page
        visited = []
        for _ in range(len(want) + 5):
            page.key("Tab")
            focused = page.js("const e = document.activeElement;"
                              "return e && e.closest('#window') && e.tagName === 'BUTTON'"
                              " ? e.getAttribute('aria-label') : null;")
            if focused is not None and focused not in visited:
                visited.append(focused)
            if len(visited) == len(want):
                break
        self.assertEqual(visited, want)


if __name__ == "__main__":
    unittest.main()
