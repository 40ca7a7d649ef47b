#pragma once

namespace quorvane {

// Sets libxml2 up once for the whole program, before its first parse of anything (a page, a
// workbook's part): left to the first parse, two threads parsing at once would both set up its
// global state.
void ReadyLibxml2();

}  // namespace quorvane
