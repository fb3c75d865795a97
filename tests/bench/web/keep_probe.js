// What a browser keeps when it is killed right after a write: ?write=STAMP
// writes STAMP to localStorage and, in IndexedDB, with each durability
// ("strict", "relaxed", the browser's default), then asks for
// probe-written; ?read reports what is there as probe-report/{json}.
"use strict";
const query = new URLSearchParams(location.search);
const beacon = (what) => fetch(what, { cache: "no-store" }).catch(() => {});
const open = () => new Promise((resolve, reject) => {
  const r = indexedDB.open("probe", 1);
  r.onupgradeneeded = () => r.result.createObjectStore("s");
  r.onsuccess = () => resolve(r.result);
  r.onerror = () => reject(r.error);
});
(async () => {
  const db = await open();
  if (query.has("write")) {
    const stamp = query.get("write");
    localStorage.setItem("probe", stamp);
    for (const durability of ["strict", "relaxed", "default"]) {
      const tx = db.transaction("s", "readwrite", durability === "default" ? {} : { durability });
      tx.objectStore("s").put(stamp, durability);
    }
    window.__written = performance.now();
    beacon("probe-written");
    return;
  }
  const got = { localStorage: localStorage.getItem("probe") };
  const tx = db.transaction("s");
  for (const key of ["strict", "relaxed", "default"]) {
    const r = tx.objectStore("s").get(key);
    r.onsuccess = () => { got[key] = r.result === undefined ? null : r.result; };
  }
  tx.oncomplete = () => {
    window.__report = got;
    beacon("probe-report/" + encodeURIComponent(JSON.stringify(got)));
  };
})();
