#pragma once
// The lookups of the XML import screens (kinds 0 to 10): one statement per kind, built from the row
// at hand and the screen's header values, shown in the shared lookup dialog F_PesquisaGlobal5; the
// first column of the chosen row comes back. Every value the screen holds is bound, never written
// into the statement.
#include <optional>
#include <string>
#include <vector>

#include "platform/db/Connection.h"

namespace db {
class Database;
}
namespace ui {
class Application;
}

namespace compras {

// What a lookup reads of the screen: the current item (or title, or cost-distribution) row and the
// header. Texts are as the screen holds them.
struct EntradaPesquisa {
  bool geracaoV2 = false;      // the NF-e 3.10 / CT-e 2.00 screen (its kinds 0, 1 and 10 differ)
  bool legado = false;         // the legacy screen: kinds 0 to 7 only, kind 0 as on the NF-e 3.10 screen,
                               // kind 1 without the CFOP rule or the interstate exception
  bool nfe = true;             // TipoDocumentoXML is "NFe"
  std::string ProdutoPara;     // material of the current item row
  std::string CfopDe;          // supplier's CFOP of the current item row
  std::vector<std::string> ordensCompra;  // lines of Memo_OrdemCompra: year/number
  int solicita_boletim_ocorrencia = 0;
  double idBoletimOcorrencia = 0;  // ID_BOLETIM_OCORRENCIA_DEV of RxMemoryBO's current row
  std::string CNPJEmitente;
  double CodigoEmpresa = 0;
  double codigo_fornecedor = 0;
  int vPermiteTrasporteInterestadual = 0;
  std::string UfDestinatario;
  std::string categoriaEntrada;      // text of edt_CategoriaEntrada
  std::string CodigoContaContabil;   // account of the current cost-distribution row
};

// The CFOP rule of an item row: for an NF-e the first digit of CfopDe (5, 6, 7) restricts the entry
// natures to those beginning with 1, 2, 3; for a CT-e no rule is made here.
// The NF-e 3.10 screen makes the rule for every document kind.
struct RegraCfop {
  bool ExisteRegraNFE = false;
  std::string SQLRegraCFOPNFE;
  std::string inicio;  // the first digit the rule's natures begin with
};
RegraCfop defineRegraCFOP(const EntradaPesquisa& e);

// The supplier whose state the general CFOP list compares: by the entity's CPF/CNPJ (the NF-e 4.00
// screen's lookup) or by the supplier's own CGC (the CFOP check of both screens, the NF-e 3.10
// lookup); null when none has CNPJEmitente.
db::Value FornecedorCfop(const EntradaPesquisa& e, db::Database& base, bool porEntidade);
// Whether cfop is among the entry natures the row may take: the rule's when it exists, else the
// general list (inside or outside the state, or every one with the interstate exception). The
// lookup of kind 1 lists the same natures.
bool CfopPermitido(const EntradaPesquisa& e, const RegraCfop& regra, const db::Value& fornecedor,
                   const std::string& cfop, db::Database& base);

struct Pesquisa {
  std::string sql;
  db::Params params;
  int campoPadrao = 2;  // default search column, 1-based
};

// The statement of a kind; none outside 0..10 (and for kind 10 on the NF-e 3.10 screen, outside
// 0..7 on the legacy screen). Kinds 1 and
// 9 read the database first (the supplier's and company's states, the account's cost objects).
std::optional<Pesquisa> MontaPesquisa(int tipo, const EntradaPesquisa& e, db::Database& base);

// abrePesquisaGlobal: the dialog over the statement (result column 1, word search, "Contendo"); the
// chosen row's first column as text, empty on cancel.
std::string AbrePesquisa(const Pesquisa& p, ui::Application* app);

}  // namespace compras
