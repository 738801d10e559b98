#pragma once

#include <QString>

// True when the two paths name the same file as the file system sees it:
// letters compared with their case (Linux tells "caso" from "Caso"), relative
// paths, "." and ".." resolved, and symbolic links followed wherever the file
// or its folder exists. Empty paths name no file. Never fails.
bool MismaRuta(const QString& a, const QString& b);
