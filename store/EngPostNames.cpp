/*
 * Caches each post's GetEngPostName result so every post is queried once.
 */
#include "store/EngPostNames.h"

#include "store/Lookups.h"

QString EngPostNames::of(const QString& post) {
    auto it = m_names.constFind(post);
    if (it == m_names.constEnd())
        it = m_names.insert(post, GetEngPostName(m_db, post));
    return *it;
}
