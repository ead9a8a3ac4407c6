/*
 * Lets a test check the order of engine callbacks: each hook appends the probe's name and the
 * hook's as one line, such as "A.Awake", and probes that share a journal interleave their lines in
 * the order the calls ran.
 */
#pragma once
// A behaviour that records its lifecycle calls into a shared journal.
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"

struct Journal {
    std::vector<std::string> lines;
    void Add(const std::string& line) { lines.push_back(line); }
    void Clear() { lines.clear(); }
};

class Probe : public engine::Behaviour {
public:
    Probe(Journal& j, std::string tag) : journal(j), name(std::move(tag)) {}
    void Awake() override { journal.Add(name + ".Awake"); }
    void OnEnable() override { journal.Add(name + ".OnEnable"); }
    void Start() override { journal.Add(name + ".Start"); }
    void Update() override { journal.Add(name + ".Update"); }
    void LateUpdate() override { journal.Add(name + ".LateUpdate"); }
    void OnDisable() override { journal.Add(name + ".OnDisable"); }
    void OnDestroy() override { journal.Add(name + ".OnDestroy"); }
    void OnApplicationPause(bool paused) override { journal.Add(name + (paused ? ".Pause" : ".Resume")); }
    void OnApplicationFocus(bool focused) override { journal.Add(name + (focused ? ".Focus" : ".Blur")); }
    void OnApplicationQuit() override { journal.Add(name + ".Quit"); }

    // Held by reference, so the journal must outlive the probe, which still writes to it in
    // OnDestroy.
    Journal& journal;
    std::string name;
};
