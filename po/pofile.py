"""Reads a gettext PO file: the translations it holds (msgid -> msgstr),
without fuzzy or empty ones, which count as missing. Enough of the format
for what po/update-pot.sh writes: msgctxt is kept apart as "ctxt\\x04id",
as gettext does; plural forms are not used by Quarvel.
"""

import ast


def read_po(path):
    """{msgid: msgstr} of the translated, non-fuzzy entries, and the list of
    every msgid (header left out) in the file's order."""
    entries, order = {}, []
    fields, fuzzy, key = {}, False, None

    def finish():
        nonlocal fields, fuzzy
        msgid = fields.get("msgid", "")
        if "msgctxt" in fields:
            msgid = fields["msgctxt"] + "\x04" + msgid
        if "msgid" in fields and fields["msgid"]:
            order.append(msgid)
            if fields.get("msgstr") and not fuzzy:
                entries[msgid] = fields["msgstr"]
        fields, fuzzy = {}, False

    with open(path, encoding="utf-8") as f:
        for raw in f:
            line = raw.strip()
            if not line:
                continue
            if line.startswith("#,") and "fuzzy" in line:
                fuzzy = True
            if line.startswith("#"):
                if line.startswith("#~"):
                    continue
                if key == "msgstr":
                    finish()
                    key = None
                continue
            if line.startswith('"'):
                fields[key] += ast.literal_eval(line)
                continue
            word, _, rest = line.partition(" ")
            if word == "msgstr[0]":
                word = "msgstr"
            if word in ("msgctxt", "msgid") and key == "msgstr":
                finish()
            key = word
            fields[key] = ast.literal_eval(rest)
    if key == "msgstr":
        finish()
    return entries, order


def languages(po_dir):
    """The codes of LINGUAS, in its order."""
    with open(po_dir + "/LINGUAS", encoding="utf-8") as f:
        return [w for line in f if not line.startswith("#") for w in line.split()]
