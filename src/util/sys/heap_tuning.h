#pragma once

// Keeps freed heap pages for reuse instead of handing them back to the
// kernel at once. A resized window gets a new backing store (4 MB at
// 1334 x 750, 8 MB at full HD); with glibc's defaults such blocks are mapped
// afresh or their pages given back, so each resize faults a thousand or more
// new pages in while it paints. Call before the application is made.
void keepHeapPagesForRepaints();
