#pragma once
// Report-style list views of the Administrator's pages: their columns and
// cells.
#include "platform/win/controls.h"
#include "platform/win/window.h"

struct ListColumn {
    const char* title;
    int width;
};

// Removes every column of the list, then inserts the table's in order.
void ListSetColumns(win::HWND list, const ListColumn* columns, int count);

// One cell's text. With insert the row is added, the text its first cell;
// otherwise the cell of an existing row takes the text.
void ListSetCell(win::HWND list, int row, int column, const char* text, bool insert);
