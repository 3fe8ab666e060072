// MDM_VIEW of the reference-book library: the master-data system's correction window for a
// material. Stand-in: it shows what the caller handed over (the three texts and the class in
// PRIZ) and writes nothing; it returns when the user closes it.
#pragma once

#include <string>

void MDM_VIEW(const std::string& id, const std::string& second, const std::string& designation);
