// The item grid's column state, the lookups of its columns and the checks of the grid's own fields.
#include "foundation/PesquisaGlobalComum.h"
#include "platform/db/Database.h"
#include "platform/db/FormatFloat.h"
#include "platform/ui/Events.h"
#include "platform/ui/Messages.h"
#include "purchases/U_ImportacaoXml.h"

namespace compras {

namespace {

// The outgoing invoices of that number sent for storage to the supplier's entity with an item of
// the material; the first registered one when a number was used twice.
constexpr const char* kSqlNotaRemessa =
    "SELECT NS.SEQUENCIAL_NOTA_SAIDA"
    "  FROM TALVO_MAT.NOTA_SAIDA NS"
    "  JOIN TALVO_VEN.CATEGORIA_PEDIDO CP ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = NS.SEQUENCIAL_CATEGORIA_PEDIDO"
    "  JOIN TALVO_FIN.CLIENTE C ON C.CODIGO_CLIENTE = NS.CODIGO_CLIENTE"
    "  JOIN TALVO_MAT.FORNECEDOR F ON F.ID_ENTIDADE = C.ID_ENTIDADE"
    " WHERE NS.SITUACAO = 'I' AND CP.REMESSA_ARMAZENAGEM = 1"
    "   AND F.CODIGO_FORNECEDOR = :fornecedor AND NS.NOTA_SAIDA = :nota"
    "   AND EXISTS (SELECT 1 FROM TALVO_VEN.ITEM_SAIDA_PRODUTO I"
    "                 JOIN TALVO_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO"
    "                WHERE I.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA AND P.CODIGO_MATERIAL = :material)"
    " ORDER BY NS.SEQUENCIAL_NOTA_SAIDA";

// A whole number held as text (a material code): null when it is none, so nothing matches it.
db::Value Inteiro(const std::string& texto) {
  long long n = 0;
  if (!db::TryStrToInt(Apara(texto), n)) return db::Value();
  return db::Value(static_cast<int64_t>(n));
}

}  // namespace

void ImportacaoXml::ColunaVisivel(const std::string& campo, bool visivel) {
  ColunasItens[campo].Visible = visivel;
  if (OnColunasItensAlteradas) OnColunasItensAlteradas();
}

void ImportacaoXml::ColunaSomenteLeitura(const std::string& campo, bool somenteLeitura) {
  ColunasItens[campo].ReadOnly = somenteLeitura;
  if (OnColunasItensAlteradas) OnColunasItensAlteradas();
}

void ImportacaoXml::FocaColunaItens(const std::string& campo) {
  ColunaItensFocada = campo;
  if (OnColunasItensAlteradas) OnColunasItensAlteradas();
}

int ImportacaoXml::TipoPesquisaItem(const std::string& campo) const {
  static const std::map<std::string, int> tipos{
      {"ProdutoPara", 0}, {"CfopPara", 1},           {"IcmsPara", 2},        {"IpiPara", 3},
      {"CofinsPara", 4},  {"CodigoAlmoxarifado", 5}, {"UnidadeMaterial", 7}, {"NotaRemessa", 10}};
  const auto i = tipos.find(campo);
  if (i == tipos.end()) return -1;
  if (i->second == 10 && !Politica().icmsStRetido) return -1;  // the NF-e 3.10 screen has no such column
  return i->second;
}

bool ImportacaoXml::PesquisaColunaItem(const std::string& campo) {
  const int tipo = TipoPesquisaItem(campo);
  if (tipo < 0) return false;
  // While the automatic entry-tax rules apply they, not the clerk, give CFOP and tax codes.
  if (tipo >= 1 && tipo <= 4 && vImpostoEntradaAutomatico) ui::Abort();
  db::MemTable& t = RxMemoryData;
  if (t.IsEmpty()) return true;
  if (Politica().legado) {
    PesquisaColunaItemV1(campo, tipo);
    return true;
  }
  const std::string codigo = pesquisaCampo(tipo);
  if (codigo.empty()) return true;
  if (tipo == 0) {
    MaterialEscolhido(codigo);
    return true;
  }
  if (t.State() == db::DataSetState::Browse) t.Edit();
  t.FieldByName(campo).SetAsString(codigo);
  if (tipo == 7) {
    const std::string material = t.FieldByName("ProdutoPara").AsString();
    const std::string unidade = t.FieldByName("UnidadeMaterial").AsString();
    if (!material.empty() && !unidade.empty()) AtualizaFatorConversao(material, unidade);
    if (t.State() == db::DataSetState::Edit || t.State() == db::DataSetState::Insert) t.Post();
    return true;
  }
  // The warehouse leaves the row in edit; the codes and the storage-shipment invoice are posted.
  if (tipo != 5) t.Post();
  return true;
}

void ImportacaoXml::PesquisaColunaItemV1(const std::string& campo, int tipo) {
  const std::string codigo = pesquisaCodigo(tipo);
  if (codigo.empty()) return;
  db::MemTable& t = RxMemoryData;
  if (t.State() == db::DataSetState::Browse) t.Edit();
  // The material's change posts the row once the material is valid; the warehouse stays in editing.
  t.FieldByName(campo).SetAsString(codigo);
  if (tipo != 0 && tipo != 5 && t.State() != db::DataSetState::Browse) t.Post();
}

void ImportacaoXml::NotaRemessaValidate(db::Field& campo) {
  db::Field& sequencial = RxMemoryData.FieldByName("SequencialNotaSaida");
  if (campo.IsNull() || Apara(campo.AsString()).empty()) {
    sequencial.Clear();
    return;
  }
  const db::Value achada = Base().Handle()->QueryValue(
      kSqlNotaRemessa, {{"fornecedor", db::Value(codigo_fornecedor)},
                        {"nota", Inteiro(campo.AsString())},
                        {"material", Inteiro(RxMemoryData.FieldByName("ProdutoPara").AsString())}});
  if (achada.IsNull()) {
    Informacao("Nota Remessa inválido ou não localizada.", "Nota Remessa");
    sequencial.Clear();
    ui::Abort();
  }
  sequencial.SetValue(achada);
}

void ImportacaoXml::LigaEventosGrade() {
  if (!Politica().icmsStRetido) return;  // the NF-e 3.10 screen's items have no storage-shipment invoice
  RxMemoryData.FieldByName("NotaRemessa").OnValidate = [this](db::Field& f) { NotaRemessaValidate(f); };
}

}  // namespace compras
