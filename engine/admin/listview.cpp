/*
 * Rebuilds the columns of a report-style list and writes its cells by messages sent to the
 * control, so a row has to be inserted with its first cell before its other cells can be set.
 */
#include "engine/admin/listview.h"

void ListSetColumns(win::HWND list, const ListColumn* columns, int count) {
    // Deleting column 0 moves the others down, so index 0 is repeated until the message fails.
    while (win::SendMessage(list, win::LVM_DELETECOLUMN, 0, 0)) {
    }
    for (int i = 0; i < count; ++i) {
        win::LVCOLUMN c{};
        c.mask = win::LVCF_TEXT | win::LVCF_WIDTH | win::LVCF_SUBITEM;
        c.cx = columns[i].width;
        c.pszText = const_cast<char*>(columns[i].title);
        c.iSubItem = i;
        win::SendMessage(list, win::LVM_INSERTCOLUMN, static_cast<win::WPARAM>(i), reinterpret_cast<win::LPARAM>(&c));
    }
}

void ListSetCell(win::HWND list, int row, int column, const char* text, bool insert) {
    win::LVITEM item{};
    item.mask = win::LVIF_TEXT;
    item.iItem = row;
    item.iSubItem = column;
    item.pszText = const_cast<char*>(text);
    if (insert)
        win::SendMessage(list, win::LVM_INSERTITEM, 0, reinterpret_cast<win::LPARAM>(&item));
    else
        win::SendMessage(list, win::LVM_SETITEMTEXT, static_cast<win::WPARAM>(row), reinterpret_cast<win::LPARAM>(&item));
}
