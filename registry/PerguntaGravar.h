#pragma once
// The question a registry form asks when it is closed with its record still in edit.
#include <functional>

#include "platform/db/Query.h"
#include "platform/ui/Component.h"

namespace registro {

// "Deseja gravar os dados?": "Sim" saves, and the form closes only when the save went through
// (a save a check stopped keeps it open); "Não" runs `descarta` and lets it close; "Cancelar"
// keeps it open.
void PerguntaGravarAoFechar(ui::Component& form, const std::function<bool()>& grava,
                            const std::function<void()>& descarta, bool& podeFechar);

// The same for a role form whose row `linha` the form put into edit when it showed it: the
// question only when the row holds a change (db::DataSet::RecordChanged, after the bound
// controls wrote their pending text) or a posted one not yet saved; a row left as it was shown
// has its edit dropped and the form closes without a word.
void PerguntaGravarAoFechar(ui::Component& form, db::DataSet& linha, const std::function<bool()>& grava,
                            const std::function<void()>& descarta, bool& podeFechar);

// The usual answer "Não": the record's change and the updates cached for it dropped.
void DescartaAlteracoes(db::Query& q);

}  // namespace registro
