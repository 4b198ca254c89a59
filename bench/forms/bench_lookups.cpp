// The lookup module's rebuilds at the sizes a large account reaches: a part lookup combo over
// 10,000 parts of the program-wide part list (a quarter of them taken by the predicate) and the
// two customer tables rebuilt from 5,000 customers of the program-wide customer list.
#include "forms/framework/udtmSS.h"

#include "business/PartMasterList.h"
#include "core/Container.h"
#include "core/SessionLookups.h"
#include "rest/Customer.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

using namespace vardell;

namespace {

// Item codes in no order, mixed case, as a catalogue holds them.
std::string ItemCode(int AIndex) {
    const int scrambled = (AIndex * 7919) % 10007;
    return std::string(AIndex % 2 == 0 ? "hx-" : "HX-") + std::to_string(scrambled);
}

void BM_SetupPartLookupCombo(benchmark::State& AState) {
    TContainer container;
    RegisterPartMasterLists(container);
    container.Build();
    ResetPartMasterLists(&container);
    const auto parts = GetPartMasterList();
    const TPartType types[] = {TPartType::ptHandle, TPartType::ptGlassHinge, TPartType::ptChannel,
                               TPartType::ptGlassClamp};
    for (int i = 0; i < 10000; ++i) {
        auto part = std::make_unique<TPart>(nullptr);
        part->SetId(i + 1);
        part->SetPartType(types[i % 4]);
        part->SetItemCode(ItemCode(i));
        part->SetDescription("Hardware part number " + std::to_string(i));
        parts->Add(std::move(part));
    }
    const TPartPredicate handles = TPartPredicates::IsPartType(TPartType::ptHandle);
    TLookupComboProperties properties;
    for (auto _ : AState) {
        SetupPartLookupCombo(properties, handles);
        benchmark::DoNotOptimize(properties.ListSource);
    }
    AState.counters["rows"] = properties.ListSource->DataSet()->RecordCount();
    properties = TLookupComboProperties();
    ResetPartMasterLists();
}
BENCHMARK(BM_SetupPartLookupCombo)->Unit(benchmark::kMillisecond);

void BM_LoadCustomers(benchmark::State& AState) {
    const auto customers = CustomerList();
    customers->clear();
    for (int i = 0; i < 5000; ++i) {
        auto customer =
            std::make_shared<TCustomer>(std::make_shared<TAddress>(), std::make_shared<TAddress>());
        customer->SetId(i + 1);
        customer->SetCompanyName("Customer " + ItemCode(i));
        customer->SetCompanyNumber(i % 3 == 0 ? std::string() : "C-" + std::to_string((i * 31) % 5003));
        customer->SetContactName("Contact " + std::to_string(i));
        customers->push_back(customer);
    }
    TdtmSS module;
    for (auto _ : AState) {
        module.LoadCustomers();
        benchmark::DoNotOptimize(module.tblCustomersByName.RecordCount());
    }
    AState.counters["byName"] = module.tblCustomersByName.RecordCount();
    AState.counters["byNumber"] = module.tblCustomersByNumber.RecordCount();
    customers->clear();
}
BENCHMARK(BM_LoadCustomers)->Unit(benchmark::kMillisecond);

} // namespace
