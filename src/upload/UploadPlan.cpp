/*
 * Compares the local manifest with the uploaded one to build the upload plan. Files that are new
 * or differ locally are queued to send, and files only the uploaded side lists are queued for
 * removal. Sends are ordered by SendRank so that pages go up after the files they show.
 */
#include "UploadPlan.h"

#include <algorithm>

namespace {
// 0: other files, 1: pages in subfolders, 2: the top folder's texts and scripts, 3: its HTML pages, which
// visitors open first.
int SendRank(const QString &path)
{
    if (!IsPageFile(path))
        return 0;
    // A slash means the page is in a subfolder. For example, "album/index.html" ranks 1,
    // "index.html" ranks 3 and "data.xml" ranks 2.
    if (path.contains(QLatin1Char('/')))
        return 1;
    return path.endsWith(QStringLiteral(".html"), Qt::CaseInsensitive) ||
                   path.endsWith(QStringLiteral(".htm"), Qt::CaseInsensitive)
               ? 3
               : 2;
}
} // namespace

bool IsPageFile(const QString &path)
{
    static const QStringList suffixes = {QStringLiteral(".html"), QStringLiteral(".htm"), QStringLiteral(".xml"),
                                         QStringLiteral(".js")};
    return std::any_of(suffixes.begin(), suffixes.end(),
                       [&](const QString &suffix) { return path.endsWith(suffix, Qt::CaseInsensitive); });
}

TUploadPlan PlanUpload(const TFolderManifest &local, const TFolderManifest &uploaded)
{
    TUploadPlan plan;
    for (const auto &[path, entry] : local) {
        const auto there = uploaded.find(path);
        // A path is sent again whenever its entries compare unequal, not only when it is new.
        // SendBytes adds up only the sizes of the files that are sent.
        if (there == uploaded.end() || !(there->second == entry)) {
            plan.Sends << path;
            plan.SendBytes += entry.Size;
        }
    }
    // The stable sort keeps the order in which the loop met the paths within each rank.
    std::stable_sort(plan.Sends.begin(), plan.Sends.end(),
                     [](const QString &a, const QString &b) { return SendRank(a) < SendRank(b); });
    // Removals are not ranked. They keep the uploaded manifest's iteration order.
    for (const auto &[path, entry] : uploaded)
        if (!local.count(path))
            plan.Removals << path;
    return plan;
}
