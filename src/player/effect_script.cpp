/*
 * Borrows an effect from the pool for one burst, with effectStars carrying it from ActiveEffect to
 * the routine that returns it.
 */
#include "player/effect_script.hpp"

#include "player/object_pool.hpp"

namespace velmora {

void EffectScript::ActiveEffect() {
    std::lock_guard<std::mutex> guard(Lock);
    if (isActive) {
        return;
    }
    // Set before the pool is asked, so a burst that gets no copy still counts as the one burst.
    isActive = true;
    ObjectPool* pool = ObjectPool::Current.get();
    effectStars = pool != nullptr ? pool->GetObject(EffectTemplate) : nullptr;
    if (engine::GameObject* effect = effectStars.get()) {
        effect->transform().setPosition(transform().position());
    }
    startRoutine("DeactiveObject", DeactiveObject());
    transform().setLocalScale({0.0f, 0.0f, 0.0f});
}

engine::Routine EffectScript::DeactiveObject() {
    co_await engine::WaitForSeconds{kEffectSeconds};
    // Looked up after the wait, as either may have gone by then.
    engine::GameObject* effect = effectStars.get();
    ObjectPool* pool = ObjectPool::Current.get();
    if (effect != nullptr && pool != nullptr) {
        pool->PoolObject(*effect);
    }
}

}  // namespace velmora
