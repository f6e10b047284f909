#pragma once
// The pages of the banks whose payment kinds come from the database: Banrisul
// (41), Safra (422), Sofisa (637) and SICOOB (756). Each bank keeps its kinds
// and purposes in the views of TALVO_FIN; the page shows the sub-page of the
// kind's group, and a new row takes the defaults of the group.
#include <functional>
#include <string>
#include <vector>

#include "finance/ModalidadeLayout.h"
#include "platform/db/DataSet.h"
#include "platform/db/Value.h"

// True for the four banks above.
bool BancoComListas(int banco);
// The word of the bank's control names ("Banrisul", "Safra", "Sofisa", "Sicoob"; "" for others).
std::string SufixoListaBanco(int banco);

// The bank's lists, each by bank code: kinds ordered by description, then the
// DOC purposes, service-type complements and TED purposes.
std::string SqlModalidadesBanco();
std::string SqlFinalidadesDocBanco();
std::string SqlCompTipoServicoBanco();
std::string SqlFinalidadesTedBanco();

// The groups of kinds: a kind belongs to a group when it is one of its codes.
enum class GrupoModalidade { Nenhum, Conta, Boleto, Contas, Tributo, Pix };
// The group the page is laid out by.
GrupoModalidade GrupoLayout(int banco, const std::string& modalidade);
// The group the defaults of a new row follow (Banrisul 05 and Sofisa 04 are laid out as account
// kinds but take no account defaults).
GrupoModalidade GrupoDefinicao(int banco, const std::string& modalidade);

// Lays the bank's page out for the row's kind into l (the row in insert or edit state; it writes
// the clearing channel and, on Safra, the document type and occurrence the kind implies).
void AjustaLayoutListaBanco(int banco, db::DataSet& m, const TEntradaLayout& e, TLayoutModalidade& l);

// What the defaults of a new row ask of the screen besides the fields they write.
struct TDefinicaoListaBanco {
  bool limpaCodBar = false;      // the bill's bar-code edit is emptied
  bool limpaRotulos = false;     // the bar-code type's name is emptied
  bool fechaGrade = false;       // the bar-code field grid is closed
  int canalHabilitado = -1;      // the clearing-channel group enabled (1), disabled (0), untouched (-1)
  bool cliqueTipoChave = false;  // Banrisul's key-kind rule runs
};
// The supplier's column (tipo_chave, chave_pix) of the title; null when there is none.
using ColunaFornecedor = std::function<db::Value(const std::string& coluna)>;
// The defaults of a new row (nothing unless the row is being inserted). 'vModalidade' is the kind
// last applied to the row on this bank's page; it follows the kind.
TDefinicaoListaBanco DefineModalidadeListaBanco(int banco, db::DataSet& m, std::string& vModalidade,
                                                const ColunaFornecedor& fornecedor);

// Banrisul's key kind decides whether the account fields are typed: they are when the key kind
// is disabled, not chosen or "Dados Bancários" (05).
bool ContaBanrisulEditavel(bool tipoChaveHabilitado, const std::string& tipoChave);

// A click on Banrisul's clearing channel ("PIX" is 009). It enables the PIX fields exactly for
// the PIX channel (returned in pix); outside kind 45 the key is cleared, and the PIX channel is
// refused with its message (false).
bool CanalBanrisul(db::DataSet& m, bool canalHabilitado, bool& pix);
