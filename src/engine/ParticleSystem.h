#pragma once
// A pool of small flying pieces (confetti, sparkles) drawn as one graphic in its object's local
// units. Each piece moves along a closed-form path from the moment it was emitted (drag, gravity,
// sway, spin, a flip that narrows it), so nothing steps per frame: the renderers sample the pool
// at the clock's time. The pool holds at most `capacity` pieces; a burst into a full pool reuses
// the oldest slots, so it never grows past its capacity however often it is fed.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/Color.h"
#include "engine/Graphic.h"

namespace engine {

struct ParticleBurst {
    int count = 40;
    glm::vec2 origin{0.0f};          // local units
    glm::vec2 spread{0.0f};          // half size of the rect the pieces start in
    float angle = 90;                // degrees, mean direction (90 is up)
    float angleSpread = 60;          // degrees either side
    glm::vec2 speed{400, 900};       // local units per second, min and max
    float gravity = -900;            // local units per second squared along y
    float drag = 1.5f;               // per second: speed falls by e^-drag each second
    glm::vec2 size{18, 28};          // min and max length of a piece
    float aspect = 0.55f;            // width over length
    glm::vec2 life{1.6f, 2.4f};      // seconds, min and max
    glm::vec2 spin{-540, 540};       // degrees per second
    float flipRate = 6;              // radians per second of the narrowing flip (0: none)
    float sway = 0;                  // local units of side-to-side drift
    float delay = 0;                 // seconds before the burst starts
    std::vector<Color> colors{Color{}};
};

class ParticleSystem : public Graphic {
public:
    static constexpr unsigned kKind = kParticles;
    using KindOwner = ParticleSystem;
    ParticleSystem() { kinds |= kKind; }
    enum class Look { Confetti, Spark };  // flat rectangles, or soft round glints

    // The state of one live piece at a moment, for drawing.
    struct Piece {
        glm::vec2 position;
        glm::vec2 size;   // width (already narrowed by the flip) and length
        float angle;      // radians
        Color color;      // alpha fades at the end of its life
    };

    std::size_t capacity = 400;
    Look look = Look::Confetti;
    std::string picture;   // a white art-kit picture to draw each piece with (else the look's shape)
    std::uint32_t seed = 1;

    void Emit(const ParticleBurst& burst);    // adds a burst at the clock's current time; none under reduced motion
    std::size_t PoolSize() const { return pool.size(); }  // slots in use or ready for reuse
    std::size_t LiveCount() const;            // pieces visible now (started and not yet ended)
    std::vector<Piece> LivePieces() const;    // what to draw now

private:
    struct Particle {
        double born;  // clock time the piece starts moving
        float life;
        glm::vec2 start, velocity;
        float gravity, drag, sway, swayPhase;
        float length, width;
        float angle, spin, flipRate, flipPhase;
        Color color;
    };
    float Next();                 // 0..1 from the pool's own generator, so the game's random draws stay as they are
    float Between(glm::vec2 range);
    Particle Make(const ParticleBurst& burst, double now);
    bool Live(const Particle& p, double now) const;
    static Piece Sample(const Particle& p, float age);

    std::vector<Particle> pool;
    std::size_t next = 0;       // the slot the next piece takes once the pool is full
    std::uint32_t state = 0;    // generator state, set from the seed at the first burst
};

}  // namespace engine
