#pragma once
// The driver's "ads" command: what the house-ads adapter has loaded (per kind and tier), its
// banners, the advert showing, and actions for tests and scripts:
//   {"cmd":"ads"}                                         the state
//   {"cmd":"ads","action":"finish"}                       the showing advert runs to its end and closes
//   {"cmd":"ads","action":"close"}                        it closes at once, earning nothing
//   {"cmd":"ads","action":"show","kind":"Interstitial"}   shows a loaded advert (or the best video)
//   {"cmd":"ads","set":{"kind":K,"tier":T,"load":S,"fill":P}}  a kind's rule (every tier without "tier")
// Every answer carries the state after the action; the reward event follows in the next frame.
namespace app {

class Driver;

class AdsCommand {
public:
    AdsCommand() = delete;

    static void AddTo(Driver& driver);
};

}  // namespace app
