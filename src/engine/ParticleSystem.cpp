/*
 * Turns bursts into particles with random but repeatable parameters, then works out their place,
 * size and colour from age alone. Emit builds each particle with Make and stores it in the pool;
 * LivePieces filters the pool with Live and hands the rest to Sample. Ended particles stay in
 * their slots until overwritten, so readers have to filter by time. Emitting and sampling read the
 * same clock, which is what makes the ages meaningful.
 */
#include "engine/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/MotionSettings.h"
#include "engine/Time.h"

namespace engine {

namespace {
constexpr float kFadeShare = 0.25f;  // the last quarter of a life fades out
constexpr float kSwayRate = 3.2f;    // radians per second of the side-to-side drift

float Radians(float degrees) { return degrees * std::numbers::pi_v<float> / 180; }
}  // namespace

float ParticleSystem::Next() {
    // xorshift32: small, fast, and independent of the engine's random source.
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    // The top 24 bits fit a float exactly, so the result can be 0 but never reaches 1.
    return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
}

float ParticleSystem::Between(glm::vec2 range) { return range.x + (range.y - range.x) * Next(); }

// Each draw advances the shared generator, so adding or reordering draws changes what a given seed
// produces.
ParticleSystem::Particle ParticleSystem::Make(const ParticleBurst& burst, double now) {
    Particle p{};
    p.born = now + burst.delay;
    // The lower limit keeps life above zero, as Sample divides by it.
    p.life = std::max(Between(burst.life), 0.01f);
    p.start = burst.origin + glm::vec2(Between({-1, 1}), Between({-1, 1})) * burst.spread;
    const float direction = Radians(burst.angle + burst.angleSpread * Between({-1, 1}));
    p.velocity = glm::vec2(std::cos(direction), std::sin(direction)) * Between(burst.speed);
    p.gravity = burst.gravity;
    p.drag = std::max(burst.drag, 0.0f);
    p.sway = burst.sway * Between({0.4f, 1});
    p.swayPhase = Between({0, 2 * std::numbers::pi_v<float>});
    p.length = Between(burst.size);
    p.width = p.length * burst.aspect;
    p.angle = Between({0, 2 * std::numbers::pi_v<float>});
    p.spin = Radians(Between(burst.spin));
    p.flipRate = burst.flipRate * Between({0.6f, 1.4f});
    p.flipPhase = Between({0, 2 * std::numbers::pi_v<float>});
    // With three colours a draw of 0.7 gives 2.1 and picks index 2. With none, size() - 1 wraps to
    // a huge value and pick is 0, but the next line then takes the default colour without
    // indexing.
    const std::size_t pick = std::min(static_cast<std::size_t>(Next() * static_cast<float>(burst.colors.size())),
                                      burst.colors.size() - 1);
    p.color = burst.colors.empty() ? Color{} : burst.colors[pick];
    return p;
}

void ParticleSystem::Emit(const ParticleBurst& burst) {
    if (MotionSettings::Reduced() || capacity == 0) return;
    if (pool.empty()) {
        pool.reserve(capacity);
        // Xorshift never leaves a state of 0, so a zero seed is replaced by 1.
        state = seed ? seed : 1;
    }
    const double now = Time::SinceStart();
    for (int i = 0; i < burst.count; ++i) {
        Particle p = Make(burst, now);
        if (pool.size() < capacity) {
            pool.push_back(p);
        } else {
            // With a capacity of 3, overwriting goes through slots 0, 1, 2 and back to 0.
            pool[next] = p;
            next = (next + 1) % capacity;
        }
    }
}

bool ParticleSystem::Live(const Particle& p, double now) const {
    // The age is negative while a burst's delay is still running, which keeps the piece hidden.
    const double age = now - p.born;
    return age >= 0 && age < p.life;
}

std::size_t ParticleSystem::LiveCount() const {
    const double now = Time::SinceStart();
    return static_cast<std::size_t>(std::count_if(pool.begin(), pool.end(), [&](const Particle& p) { return Live(p, now); }));
}

// With drag k and gravity g the velocity relaxes towards g/k: v(t) = g/k + (v0 - g/k) e^-kt,
// so the position is the integral of that, and confetti settles into a gentle fall.
ParticleSystem::Piece ParticleSystem::Sample(const Particle& p, float age) {
    const glm::vec2 g(0, p.gravity);
    glm::vec2 position;
    // Near-zero drag would make the divisions below blow up, so such pieces follow the plain
    // parabola.
    if (p.drag > 1e-4f) {
        const glm::vec2 terminal = g / p.drag;
        position = p.start + terminal * age + (p.velocity - terminal) * ((1 - std::exp(-p.drag * age)) / p.drag);
    } else {
        position = p.start + p.velocity * age + 0.5f * g * age * age;
    }
    position.x += p.sway * std::sin(kSwayRate * age + p.swayPhase);
    const float flip = p.flipRate > 0 ? std::abs(std::cos(p.flipRate * age + p.flipPhase)) : 1;
    const float left = 1 - age / p.life;
    Color color = p.color;
    // With an eighth of the life left, 0.125 / 0.25 halves the alpha; above a quarter it is
    // unchanged.
    color.a *= std::clamp(left / kFadeShare, 0.0f, 1.0f);
    // A piece turned edge-on keeps 15% of its width instead of vanishing.
    return {position, {p.width * std::max(flip, 0.15f), p.length}, p.angle + p.spin * age, color};
}

std::vector<ParticleSystem::Piece> ParticleSystem::LivePieces() const {
    std::vector<Piece> pieces;
    const double now = Time::SinceStart();
    for (const Particle& p : pool)
        if (Live(p, now)) pieces.push_back(Sample(p, static_cast<float>(now - p.born)));
    return pieces;
}

}  // namespace engine
