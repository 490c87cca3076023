"""axe-core run inside the page a Page has open, for the rules a checker
can decide from the DOM and the styles alone.

The script comes from the npm package this folder pins (npm ci here, which
scripts/setup test runs), or from WEB_AXE. It goes in through the DevTools
protocol, which the page's Content-Security-Policy does not govern: a
<script> added to the page would be refused, as the page allows no script
but its own.
"""

import json
import os
import pathlib
import unittest

from page import StepFailed

AXE = pathlib.Path(os.environ.get("WEB_AXE") or
                   pathlib.Path(__file__).resolve().parent / "node_modules/axe-core/axe.min.js")

TAGS = ("wcag2a", "wcag2aa", "wcag21aa", "wcag22aa", "best-practice")

# The violations only, each cut down to what a failure message names: the
# rule, its impact and help, and each node's selector, markup and reason.
_RUN = """
(async () => {
  const results = await axe.run(%s, {runOnly: {type: 'tag', values: %s},
                                     resultTypes: ['violations']});
  return results.violations.map(v => ({
    id: v.id, impact: v.impact, help: v.help,
    nodes: v.nodes.map(n => ({
      target: n.target.map(t => Array.isArray(t) ? t.join(' >>> ') : t).join(' | '),
      html: n.html, summary: n.failureSummary || ''}))}));
})()
"""


def _evaluate(page, expression, what):
    reply = page.cdp("Runtime.evaluate", {"expression": expression, "awaitPromise": True,
                                          "returnByValue": True})
    if "exceptionDetails" in reply:
        details = reply["exceptionDetails"]
        text = (details.get("exception") or {}).get("description") or details.get("text")
        raise StepFailed(f"step did not happen: {what}: {text}")
    return reply["result"].get("value")


def require_axe():
    """Skips the test where axe-core is not installed."""
    if not AXE.is_file():
        raise unittest.SkipTest(f"axe-core is not installed at {AXE}"
                                " (npm ci in tests/web, or set WEB_AXE)")


def run_axe(page, tags=TAGS, context=None):
    """The violations axe-core finds in the page as it is now, under the
    rules of these tags: [{id, impact, help, nodes: [{target, html,
    summary}]}], `context` an axe context (a selector, or include/exclude)
    or the whole document."""
    require_axe()
    if not _evaluate(page, "typeof axe === 'object'", "asking for axe-core"):
        _evaluate(page, AXE.read_text(encoding="utf-8"), f"loading {AXE}")
        if not _evaluate(page, "typeof axe === 'object' && typeof axe.run === 'function'",
                         "asking for axe-core"):
            raise StepFailed(f"step did not happen: {AXE} to define axe.run in the page")
    scope = "document" if context is None else json.dumps(context)
    return _evaluate(page, _RUN % (scope, json.dumps(list(tags))), "axe.run")


def describe(violations, nodes=3):
    """One line a rule, then its first few nodes, for a failure message."""
    lines = []
    for violation in violations:
        count = len(violation["nodes"])
        lines.append(f"{violation['id']} ({violation['impact']}): {violation['help']}"
                     f" — {count} node{'s' if count != 1 else ''}")
        for node in violation["nodes"][:nodes]:
            lines.append(f"    {node['target']}  {node['html'][:120]}")
            why = " ".join(node["summary"].split())
            if why:
                lines.append(f"      {why[:300]}")
        if count > nodes:
            lines.append(f"    … and {count - nodes} more")
    return "\n".join(lines)
