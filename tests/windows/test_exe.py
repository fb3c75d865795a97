"""quarvel.exe as Windows sees it before running it, and the zip it ships in:
a 64-bit GUI program (no console window), no link time stamp (two builds of
the same sources give the same bytes), importing only Windows' own DLLs
(no MinGW runtime, no SDL DLL to ship beside it), with its icon at every
size from 16 to 256, its version and licence, and a manifest that makes it
per-monitor DPI aware."""

import argparse
import os
import re
import sys
import zipfile

import pefile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
import harness as h  # noqa: E402

# DLLs every Windows 10 and 11 has in System32.
SYSTEM_DLLS = {
    "advapi32.dll", "cfgmgr32.dll", "comdlg32.dll", "dinput8.dll", "gdi32.dll", "hid.dll", "imm32.dll",
    "kernel32.dll", "msvcrt.dll", "ole32.dll", "oleaut32.dll", "setupapi.dll", "shell32.dll", "shlwapi.dll",
    "user32.dll", "uuid.dll", "version.dll", "winmm.dll", "ws2_32.dll", "bcrypt.dll", "dwmapi.dll",
}
ICON_SIZES = [16, 24, 32, 48, 64, 128, 256]


def parse():
    p = argparse.ArgumentParser()
    p.add_argument("--exe", required=True)
    p.add_argument("--zip", required=True)
    p.add_argument("--version", required=True, help="the project's version")
    p.add_argument("--out", required=True)
    args = p.parse_args()
    os.makedirs(args.out, exist_ok=True)
    return args


def resources(pe, type_id):
    """The data of every resource of a type, by (name or id, language)."""
    found = {}
    if not hasattr(pe, "DIRECTORY_ENTRY_RESOURCE"):
        return found
    for rtype in pe.DIRECTORY_ENTRY_RESOURCE.entries:
        if rtype.id != type_id:
            continue
        for entry in rtype.directory.entries:
            for lang in entry.directory.entries:
                d = lang.data.struct
                found[(entry.id or str(entry.name), lang.id)] = pe.get_data(d.OffsetToData, d.Size)
    return found


def test(args):
    pe = pefile.PE(args.exe)
    h.check(pe.FILE_HEADER.Machine == pefile.MACHINE_TYPE["IMAGE_FILE_MACHINE_AMD64"], "not a 64-bit (x64) program")
    h.check(pe.OPTIONAL_HEADER.Subsystem == pefile.SUBSYSTEM_TYPE["IMAGE_SUBSYSTEM_WINDOWS_GUI"],
            f"subsystem {pe.OPTIONAL_HEADER.Subsystem}: not a GUI program (a console window would open)")
    h.check(pe.FILE_HEADER.TimeDateStamp == 0,
            f"the PE header carries a link time stamp ({pe.FILE_HEADER.TimeDateStamp}): builds differ by it")

    dlls = sorted(e.dll.decode().lower() for e in pe.DIRECTORY_ENTRY_IMPORT)
    h.log(f"imports: {', '.join(dlls)}")
    others = [d for d in dlls if d not in SYSTEM_DLLS and not d.startswith("api-ms-win-")]
    h.check(not others, f"quarvel.exe needs DLLs that Windows does not have: {others}")

    # The icon group: one picture for each size.
    groups = resources(pe, pefile.RESOURCE_TYPE["RT_GROUP_ICON"])
    h.check(groups, "no icon in quarvel.exe")
    first = groups[sorted(groups)[0]]
    count = int.from_bytes(first[4:6], "little")
    sizes = sorted((first[6 + 14 * i] or 256) for i in range(count))
    h.check(sizes == ICON_SIZES, f"the program's icon has the sizes {sizes}, expected {ICON_SIZES}")

    # The version: product, version, licence.
    info = {}
    for fileinfo in pe.FileInfo[0] if hasattr(pe, "FileInfo") else []:
        for table in getattr(fileinfo, "StringTable", []):
            info.update({k.decode(): v.decode() for k, v in table.entries.items()})
    h.log(f"version: {info}")
    fixed = pe.VS_FIXEDFILEINFO[0]
    quad = [fixed.FileVersionMS >> 16, fixed.FileVersionMS & 0xFFFF, fixed.FileVersionLS >> 16,
            fixed.FileVersionLS & 0xFFFF]
    want = [int(p) for p in args.version.split(".")] + [0] * (4 - len(args.version.split(".")))
    h.check(quad == want, f"file version {quad}, expected {want}")
    for key, value in (("ProductName", "Quarvel"), ("ProductVersion", args.version), ("FileVersion", args.version),
                       ("OriginalFilename", "quarvel.exe"), ("CompanyName", "The Quarvel developers")):
        h.check(info.get(key) == value, f"version resource: {key} is {info.get(key)!r}, expected {value!r}")
    h.check("MIT" in info.get("LegalCopyright", ""), f"version resource: no licence in {info.get('LegalCopyright')!r}")

    # The manifest: per-monitor DPI aware (v2), as an ordinary user.
    manifests = resources(pe, pefile.RESOURCE_TYPE["RT_MANIFEST"])
    h.check(list(manifests) and sorted(manifests)[0][0] == 1, "no application manifest (RT_MANIFEST 1)")
    text = manifests[sorted(manifests)[0]].decode("utf-8")
    open(os.path.join(args.out, "manifest.xml"), "w").write(text)
    h.check(re.search(r"<dpiAwareness[^>]*>\s*PerMonitorV2", text), "the manifest does not ask for PerMonitorV2")
    h.check(re.search(r"<dpiAware[^>]*>\s*true/pm", text), "the manifest lacks the per-monitor dpiAware of Windows 8.1")
    h.check('level="asInvoker"' in text, "the manifest asks for more than an ordinary user's rights")

    # The zip: the program (the same bytes), README and LICENSE, in a folder.
    with zipfile.ZipFile(args.zip) as z:
        names = sorted(z.namelist())
        top = os.path.basename(args.zip)[:-len(".zip")]
        want_names = sorted(f"{top}/{n}" for n in ("quarvel.exe", "README.txt", "LICENSE.txt"))
        h.check(names == want_names, f"the zip holds {names}, expected {want_names}")
        h.check(z.read(f"{top}/quarvel.exe") == open(args.exe, "rb").read(),
                "the zip's quarvel.exe differs from the one built")


if __name__ == "__main__":
    h.run_main(test, parse)
