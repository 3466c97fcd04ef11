// The output tree of a generation run, once for every test that checks where a run puts
// its files: for each choice of kinds, the solution, project, workspace and source
// folders. Written from the description of the run, not from the run.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace tessel::test {

struct OutputTreeRow {
  int projectVc;
  int projectHew;
  int createSln;
  // Full Windows paths; empty where the kind is not chosen.
  std::string vcSolutionDir, vcProjectDir, hewWorkspaceDir, hewProjectDir, srcDir;
  std::string name;  // the project name

  // The files of the run in the order the writers write them (main.c last).
  std::vector<std::string> Files() const {
    std::vector<std::string> files;
    if (projectVc == 1) {
      files.push_back(vcSolutionDir + "\\" + name + ".sln");
      files.push_back(vcProjectDir + "\\" + name + ".vcproj");
    }
    if (projectHew == 1) {
      files.push_back(hewWorkspaceDir + "\\" + name + ".hws");
      files.push_back(hewProjectDir + "\\" + name + ".hwp");
    }
    files.push_back(srcDir + "\\main.c");
    return files;
  }
};

inline void PrintTo(const OutputTreeRow& r, std::ostream* os) {
  *os << "vc " << r.projectVc << " hew " << r.projectHew << " sln " << r.createSln;
}

// Every row for the project `name` in `outputDir`; root is outputDir\name, P the name.
inline std::vector<OutputTreeRow> OutputTree(const std::string& outputDir,
                                             const std::string& name) {
  struct Relative {
    int vc, hew, sln;
    const char *vcSolution, *vcProject, *hewWorkspace, *hewProject, *src;  // null: none
  };
  // Below root; "P" stands for the project name.
  static const Relative kRows[] = {
      {1, 0, 0, "", "", nullptr, nullptr, "\\src"},
      {1, 0, 1, "", "\\P", nullptr, nullptr, "\\P\\src"},
      {0, 1, 0, nullptr, nullptr, "", "", "\\src"},
      {0, 1, 1, nullptr, nullptr, "", "\\P", "\\P\\src"},
      {1, 1, 0, "\\VC\\P", "\\VC\\P", "\\SH\\P", "\\SH\\P", "\\src"},
      {1, 1, 1, "\\VC\\P", "\\VC\\P\\P", "\\SH\\P", "\\SH\\P\\P", "\\src"},
      {0, 0, 0, nullptr, nullptr, nullptr, nullptr, ""},
      {0, 0, 1, nullptr, nullptr, nullptr, nullptr, ""},
  };
  const std::string root = outputDir + "\\" + name;
  const auto path = [&](const char* relative) {
    if (relative == nullptr) return std::string();
    std::string full = root;
    for (const char* c = relative; *c != '\0'; ++c) {
      if (*c == 'P') {
        full += name;
      } else {
        full += *c;
      }
    }
    return full;
  };
  std::vector<OutputTreeRow> rows;
  for (const Relative& r : kRows) {
    rows.push_back({r.vc, r.hew, r.sln, path(r.vcSolution), path(r.vcProject), path(r.hewWorkspace),
                    path(r.hewProject), path(r.src), name});
  }
  return rows;
}

}  // namespace tessel::test
