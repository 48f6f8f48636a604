// Where the show's files are: the folder that holds "PICS" and "treo2.xm".
// A folder the user names (the data-dir setting) is the only one looked at;
// else the current folder comes first, then the folders beside the
// executable: ../data in the build tree, ../share/sailing-demo once installed.
#pragma once
#include <string>
#include <vector>

struct DataSearch {
  std::vector<std::string> searched;  // every folder looked at, in order
  std::string folder;     // the first that holds both, else the first that holds either; else empty
  bool complete = false;  // `folder` holds both
  bool named = false;     // the user named the folder: it alone was looked at
};

DataSearch FindDataFolder();

// The message for a search that found nothing: what is missing, every folder
// searched and how to start the show.
std::string MissingDataMessage(const DataSearch& search);

// The folder of the running executable; empty when it cannot be told.
std::string ExecutableFolder();
