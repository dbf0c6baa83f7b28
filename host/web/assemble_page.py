#!/usr/bin/env python3
"""Makes the page from its template: the style and the page's script inline,
and the program either beside it (index.html) or inside it, its code in a
data block, for a page that works opened straight from a file."""

import argparse
import base64
import hashlib
import pathlib


def source_hash(text):
    digest = hashlib.sha256(text.encode("utf-8")).digest()
    return "'sha256-" + base64.b64encode(digest).decode("ascii") + "'"


def inline_script(text):
    # A script element ends at the first "</script" whatever the JavaScript
    # means by it.
    if "</script" in text.lower():
        raise SystemExit("assemble_page: a script contains </script and cannot be inlined")
    return text


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--template", required=True, type=pathlib.Path)
    parser.add_argument("--style", required=True, type=pathlib.Path)
    parser.add_argument("--page-script", required=True, type=pathlib.Path)
    parser.add_argument("--program-script", required=True, type=pathlib.Path)
    parser.add_argument("--embed-wasm", type=pathlib.Path, help="the program's code, to carry inline")
    parser.add_argument("--output", required=True, type=pathlib.Path)
    args = parser.parse_args()

    style = args.style.read_text(encoding="utf-8")
    page_script = inline_script(args.page_script.read_text(encoding="utf-8"))
    program_name = args.program_script.name
    script_sources = [source_hash(page_script)]
    if args.embed_wasm:
        program = inline_script(args.program_script.read_text(encoding="utf-8"))
        script_sources.append(source_hash(program))
        wasm = base64.b64encode(args.embed_wasm.read_bytes()).decode("ascii")
        program_data = f'<script id="embedded-wasm" type="application/octet-stream">{wasm}</script>'
        program_script = f"<script>{program}</script>"
        connect = "'none'"
        install_links = ""
        worker = "'none'"
    else:
        script_sources.insert(0, "'self'")
        program_data = ""
        program_script = f'<script src="{program_name}"></script>'
        connect = "'self'"
        # A page from a server can be installed and kept for offline use;
        # one from a disk has nothing to fetch them from.
        install_links = ('<link rel="manifest" href="manifest.webmanifest">\n'
                         '<link rel="icon" href="icon-192.png">')
        worker = "'self'"
    # Nothing from other hosts, no eval; compiling the program's own code is
    # the one thing WebAssembly needs beyond that.
    policy = "; ".join([
        "default-src 'none'",
        "script-src " + " ".join(script_sources) + " 'wasm-unsafe-eval'",
        "style-src " + source_hash(style),
        "connect-src " + connect,
        "img-src 'self' blob:",
        "manifest-src " + connect,
        "worker-src " + worker,
        "base-uri 'none'",
        "form-action 'none'",
    ])
    page = (args.template.read_text(encoding="utf-8")
            .replace("@CONTENT_SECURITY_POLICY@", policy)
            .replace("@PAGE_CSS@", style)
            .replace("@INSTALL_LINKS@", install_links)
            .replace("@PROGRAM_DATA@", program_data)
            .replace("@PAGE_JS@", page_script)
            .replace("@PROGRAM_SCRIPT@", program_script))
    args.output.write_text(page, encoding="utf-8")


if __name__ == "__main__":
    main()
