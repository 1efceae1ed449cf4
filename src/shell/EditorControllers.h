#pragma once

#include "ControllerContext.h"

#include <memory>
#include <vector>

class IErrorReporter;

// The controllers behind the editor screen, of any class; released in the reverse order of creation.
class TControllers
{
public:
    TControllers() = default;
    TControllers(TControllers &&) = default;
    TControllers &operator=(TControllers &&) = default;
    ~TControllers()
    {
        while (!FItems.empty())
            FItems.pop_back();
    }

    template <class T, class... TArgs> T &Add(TArgs &&...args)
    {
        auto controller = std::make_shared<T>(std::forward<TArgs>(args)...);
        FItems.push_back(controller);
        return *controller;
    }

private:
    std::vector<std::shared_ptr<void>> FItems;
};

// Every controller that answers the editor screen is created here, each registering its
// requests, notifications and window messages.
TControllers CreateControllers(const TControllerContext &context);

// The bridge's failures go to the reporter; requests that change the project mark the session modified.
void ConnectBridgeToSession(const TControllerContext &context, IErrorReporter &reporter);
