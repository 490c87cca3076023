"""The page makes no request beyond its own files and none at all to the
network: read from the browser's own performance log (its Network events)
over a load and a session of gestures."""

import pathlib
import unittest
import urllib.parse

from page import SITE, PageTest


class NoNetwork(PageTest):
    def test_only_its_own_files_are_requested(self):
        page = self.page
        for click in ["等级 +", "力量 +", "职业 +", "职业 +"]:
            page.click(click)
        page.wait_notice(True, "a class still to come to open the notice")
        page.key("Escape")
        page.wait_notice(False, "Esc to close the notice")
        page.move_to_button("等级 +")
        page.wait_balloon("a preview, so its pictures are loaded too")
        page.open("KAT1-broken")

        everything = [event["params"]["request"]["url"] for event in page.performance_log()
                      if event["method"] == "Network.requestWillBeSent"]
        to_network = [url for url in everything if url.split(":")[0] in ("http", "https", "ws", "wss")]
        self.assertEqual(to_network, [], "requests to the network")
        # The browser's own start page loads before the page does.
        index = page.url().split("#")[0]
        firsts = [i for i, url in enumerate(everything) if url.split("#")[0] == index]
        self.assertTrue(firsts, f"the performance log holds no request for {index}")
        strays = []
        for url in everything[firsts[0]:]:
            if url.startswith(("data:", "blob:")):
                continue  # in memory: nothing leaves the page
            if url.startswith("file://"):
                path = pathlib.Path(urllib.parse.unquote(urllib.parse.urlsplit(url).path))
                if path.resolve().is_relative_to(SITE):
                    continue
            strays.append(url)
        self.assertEqual(strays, [], "requests beyond the page's own folder")


if __name__ == "__main__":
    unittest.main()
