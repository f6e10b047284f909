// The header form's items: the item dataset Q_Item_Entrada with its update statements, the items
// grid of the items tab and its buttons, which open the item screen on that dataset, and the checks
// the item screen asks of the header (the warehouse of a material, the item's cost distribution).
#include <cmath>
#include <stdexcept>
#include <vector>

#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "platform/db/Connection.h"
#include "foundation/U_TALVO_Fiscal.h"
#include "platform/ui/Application.h"
#include "purchases/U_ImportacaoXml.h"
#include "purchases/U_Nota_Entrada_Detalhe_Item_NovoCusto.h"
#include "purchases/U_Nota_Entrada_Detalhe_Item_NovoValidacao.h"
#include "purchases/U_Nota_Entrada_Novo.h"
#include "platform/db/FormatFloat.h"
#include "platform/ui/FieldDataLink.h"
#include "platform/ui/Messages.h"
#include "purchases/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "purchases/U_Nota_Entrada_Detalhe_Novo.h"

namespace {

db::Connection& Base() { return *DataModule_Library->Database1.Handle(); }

// An empty value reads as 0 throughout this unit, so a test such as Num(x) == 0 does not tell an
// empty field from a typed zero. Where that matters the code asks IsNull itself.
double Num(const db::Field& f) { return f.IsNull() ? 0 : f.AsFloat(); }
double Num(const db::Value& v) { return v.IsNull() ? 0 : v.AsFloat(); }
// A column the dataset does not have also reads as 0, so the checks run on datasets that lack some
// columns.
double Num(const db::DataSet& d, const char* c) {
  const db::Field* f = d.FindField(c);
  return f ? Num(*f) : 0;
}
std::string Texto(const db::DataSet& d, const char* c) {
  const db::Field* f = d.FindField(c);
  return f && !f->IsNull() ? f->AsString() : std::string();
}
// Writes the value if the column exists and does nothing otherwise. A misspelt column name
// therefore goes unnoticed, so check the name against the query when adding a call.
void Poe(db::DataSet& d, const char* c, const db::Value& v) {
  if (db::Field* f = d.FindField(c)) f->SetValue(v);
}

// The header's record as the form showed it before an item's save or deletion. A refused step
// rolls back the totals its header save wrote; putting the values back (without their change
// handlers, which would work from them again) leaves the form showing what is stored plus what
// the clerk had typed, so no later save stores the rolled-back figures.
class CabecalhoAntes {
public:
  // Copies every field's value by position. It has to be built before the first step that may
  // write to the header, or the copy would already hold the new totals.
  explicit CabecalhoAntes(db::DataSet& n) : n_(n) {
    for (int i = 0; i < n.FieldCount(); ++i) valores_.push_back(n.Fields(i).Value());
  }
  void Restaura() {
    // Values are matched to fields by position, so nothing is put back if the header was closed or
    // reopened with another number of columns.
    if (!n_.Active() || n_.FieldCount() != static_cast<int>(valores_.size())) return;
    for (int i = 0; i < n_.FieldCount(); ++i) {
      db::Field& f = n_.Fields(i);
      // Unchanged fields are passed over, so a header that was not touched is not put in edit for
      // nothing.
      if (f.Kind() != db::FieldKind::Data || f.Value() == valores_[i]) continue;
      if (n_.State() == db::DataSetState::Browse) n_.Edit();
      // The handler is taken off the field while the old value is written and put back afterwards.
      // With it in place, restoring one total could recompute others and overwrite values already
      // restored.
      auto aoMudar = std::move(f.OnChange);
      f.OnChange = nullptr;
      f.SetValue(valores_[i]);
      f.OnChange = std::move(aoMudar);
    }
  }

private:
  db::DataSet& n_;
  std::vector<db::Value> valores_;
};

const char* const kMultiCTe = "Multi CTe importado com inconsistências.";

// A refusal of the checks before post: in the batch import of CT-e it raises for the importer
// instead of asking the clerk.
[[noreturn]] void Recusa(const std::string& texto, ui::MsgDlgType tipo, bool multi = true, ui::Control* foco = nullptr) {
  // The importer has no clerk to answer a dialog, so the exception carries the failure to it. A
  // caller that passes multi as false gets the dialog in either case.
  if (multi && compras::ImportacaoAutomaticaMultiCTe()) throw std::runtime_error(kMultiCTe);
  ui::MessageDlg(texto, tipo, ui::mbOK);
  if (foco && foco->CanFocus()) foco->SetFocus();
  // Abort ends the post by exception, so code after a call to Recusa is never reached.
  ui::Abort();
}

// The flags of the invoice's category the item checks read.
struct Categoria {
  // Everything starts at 0, which reads as "not set" in each check that asks for a flag.
  double estoque = 0, obrigatorioOrdem = 0, contratoDespesa = 0, complemento = 0, transferenciaIcms = 0;
  double objetoCusto = 0, importacao = 0, ressarcimentoSt = 0, boletim = 0, caixas = 0, retornoRemessa = 0;
  double regimeEspecial = 0;
};
Categoria LeCategoria(const db::Value& categoria) {
  Categoria c;
  auto st = Base().Prepare(
      "SELECT /*PRG #1754*/ NVL(ESTOQUE, 0), NVL(OBRIGATORIO_ORDEM_COMPRA, 0), NVL(CONTRATO_DESPESA, 0),"
      "       NVL(NOTA_COMPLEMENTO, 0), NVL(NOTA_TRANSFERENCIA_ICMS, 0), NVL(OBJETO_CUSTO_ITEM_NOTA_ENTRADA, 0),"
      "       NVL(IMPORTACAO, 0), NVL(RESSARCIMENTO_ST, 0), NVL(SOLICITAR_BOLETIM_OCORRENCIA, 0),"
      "       NVL(UTILIZA_QUANTIDADE_CAIXA, 0), NVL(REALIZAR_APONTAMENTO_RET_REM, 0), NVL(POSSUI_REGIME_ESPECIAL, 0)"
      "  FROM TALVO_MAT.CATEGORIA_NOTA_ENTRADA WHERE SEQUENCIAL_CATEGORIA_ENTRADA = :C");
  st.BindAll({{"C", categoria}});
  // An invoice without a category, or with one that is not found, keeps all flags at 0, so the
  // checks that a flag switches on do not apply to it.
  if (!st.Step()) return c;
  // The pointers follow the order of the select list above: the first column goes to estoque, the
  // twelfth to regimeEspecial. A new flag needs the column, the pointer and the loop's limit
  // changed together, in the same position.
  double* campos[] = {&c.estoque, &c.obrigatorioOrdem, &c.contratoDespesa, &c.complemento, &c.transferenciaIcms,
                      &c.objetoCusto, &c.importacao, &c.ressarcimentoSt, &c.boletim, &c.caixas, &c.retornoRemessa,
                      &c.regimeEspecial};
  for (int i = 0; i < 12; ++i) *campos[i] = Num(st.Column(i));
  return c;
}

// A Yes/No question; anything else is No.
bool Pergunta(const std::string& texto, ui::MsgDlgType tipo = ui::mtConfirmation) {
  return ui::MessageDlg(texto, tipo, ui::mbYesNo) == ui::mrYes;
}

// The item's own columns the insert and modify statements write (the key apart).
const char* const kColunasItem[] = {
    "SEQUENCIAL_NOTA_ENTRADA", "VALOR_MERCADORIA", "VALOR_TOTAL", "DESPESAS_ACESSORIAS", "DESCONTO_NOTA",
    "CODIGO_MATERIAL", "QUANTIDADE", "VALOR_ICMS_ST_RETIDO", "BASE_CALCULO_ICMS_ST_RETIDO", "UNIDADE_ENTRADA",
    "VALOR_UNITARIO_ITEM", "DETALHES", "NCM", "CODIGO_NATUREZA_OPERACAO", "CODIGO_SITUACAO_TRIBUTARIA",
    "BASE_CALCULO_ICMS", "ICMS", "REDUCAO_ICMS", "ALIQUOTA_ICMS", "QUANTIDADE_UND", "ALIQUOTA_REDUCAO_ICMS_ST",
    "BASE_CALCULO_ICMS_ST", "ALIQUOTA_ICMS_ST", "VALOR_ICMS_ST", "CST_IPI", "BASE_CALCULO_IPI", "ALIQUOTA_IPI",
    "VALOR_IPI", "CST_PIS", "BASE_CALCULO_PIS", "ALIQUOTA_PIS", "VALOR_PIS", "CST_COFINS", "BASE_CALCULO_COFINS",
    "ALIQUOTA_COFINS", "VALOR_COFINS", "SEQUENCIAL_MATERIAL", "CODIGO_ALMOXARIFADO", "UTILIZACAO",
    "QUANTIDADE_CONVERSAO", "QUANTIDADE_CONFERIDA", "QUANTIDADE_CAIXA", "QUANTIDADE_AUXILIAR",
    "CODIGO_UNIDADE_MEDIDA", "VALOR_UNITARIO", "PERCENTUAL_DESCONTO", "VALOR_DESCONTO", "PERCENTUAL_DESCONTO_ITEM",
    "VALOR_DESCONTO_ITEM", "PERCENTUAL_ACRESCIMO", "VALOR_ACRESCIMO", "ACRESCIMO_NOTA", "VALOR_FRETE",
    "NAO_CONSIDERA_DESCONTO", "SITUACAO_TRIBUTARIA_ICMS", "ALIQUOTA_ICMS_NFE", "VALOR_ICMS_NFE",
    "VALOR_ICMS_DESTACADO_NFE", "CREDITA_ICMS", "ICMS_DIFERIDO", "DESTACA_IPI_BASE_CALCULO_ICMS",
    "OPERACAO_ST_DIEF", "ALIQUOTA_DESONERACAO", "VALOR_DESONERACAO", "LIBERA_VALOR_DESONERACAO",
    "MOTIVO_DESONERACAO_ICMS", "COD_AJUSTE_ICMS_DESONERADO", "ID_PARAMETRO_IMP_ENT_ICMS", "CREDITA_ICMS_ST",
    "FORMATO_ICMS_ST_RETIDO", "ALIQUOTA_ICMS_ST_RETIDO", "ALIQUOTA_RED_ICMS_ST_RETIDO", "SITUACAO_TRIBUTARIA_IPI",
    "IPI", "ALIQUOTA_IPI_NFE", "VALOR_IPI_NFE", "CREDITA_IPI", "ID_PARAMETRO_IMP_ENT_IPI",
    "SITUACAO_TRIBUTARIA_PIS", "SITUACAO_TRIBUTARIA_COFINS", "CREDITA_PIS", "CREDITA_COFINS",
    "ALIQUOTA_PERCENTUAL_PIS", "ALIQUOTA_PERCENTUAL_COFINS", "VALOR_PIS_NFE", "VALOR_COFINS_NFE",
    "CREDITO_PRESUMIDO_PIS_COFINS", "CODIGO_TIPO_CREDITO", "CODIGO_BASE_CREDITO", "ID_PARAMETRO_IMP_ENT_PISCOFINS",
    "ALIQUOTA_ISS", "BASE_CALCULO_ISS", "VALOR_ISS", "DIFERENCIAL_ALIQUOTA", "ALIQUOTA_ICMS_INTERNO",
    "ALIQUOTA_ESTADO_ORIGEM", "CREDITA_DIFERENCIAL_ALIQUOTA", "BASE_DIFERENCIAL_ALIQUOTA",
    "LIBERA_BASE_DIF_ALIQUOTA", "VALOR_DIFERENCIAL_ALIQUOTA", "FORMA_CALCULO_DIFAL", "DIFAL_BASE_ICMS_DESTINO",
    "DIFAL_ALIQUOTA_ICMS_DESTINO", "DIFAL_VALOR_ICMS_DESTINO", "DIFAL_ALIQUOTA_REDUCAO_DESTINO",
    "DIFAL_PERCENTUAL_PARTILHA", "DIFAL_PERCENTUAL_POBREZA", "DIFAL_VALOR_COMBATE_POBREZA",
    "DIFAL_VALOR_ICMS_INICIO", "DIFAL_ALIQUOTA_INTERESTADUAL", "NUMERO_DI", "DATA_REGISTRO_DI", "TIPO_DI",
    "ID_ENTIDADE_EXPORTADOR", "NUMERO_ACDRAW", "LOCAL_DESEMBARACO", "UF_DESEMBARACO", "DATA_DESEMBARACO",
    "BASE_CALCULO_IMPORTACAO", "DESPESAS_ADUANEIRAS", "VALOR_IMPOSTO_IMPORTACAO", "IOF",
    "TPVIA_TRANSPORTE_INTERMEDIARIO", "IMPORT_VALOR_ADICIONAL_RENOV", "IMPORT_TIPO_INTERMEDIADOR",
    "IMPORT_ID_ENTIDADE_INTER", "ID_BEM", "DESCRICAO_BEM", "COMPLEMENTO_BEM", "ID_CATEGORIA_BEM", "ID_MARCA_BEM",
    "ID_MODELO_BEM", "NUMERO_SERIE_BEM", "VALOR_BASE_DEPRECIACAO_BEM", "VIDA_UTIL_BEM", "TAXA_DEPRECIACAO_BEM",
    "VALOR_DEPRECIACAO_ACUMULADA", "CODIGO_OBJETO_CUSTO_BEM", "ID_LOCAL_BEM", "RESPONSAVEL_BEM",
    "OBSERVACAO_LOCAL_BEM", "CODIGO_BEM_INICIAL", "ID_AGREGADO", "NUMERO_PLACA_REGISTRO", "GERAR_CIAP_BEM",
    "VALOR_BASE_CIAP_BEM", "VALOR_ORIGINAL_CIAP_BEM", "NUMERO_PARCELA_CIAP_BEM", "IMPRIME_OBS_LIVROS",
    "IMPRIME_OBS_CST_ICMS_NOTA", "IMPRIME_OBS_ALIQUOTA_ICMS", "IMPRIME_OBS_ALIQUOTA_REDUCAO",
    "IMPRIME_OBS_BASE_CALCULO_ICMS", "IMPRIME_OBS_VALOR_ICMS", "PREV_POSSUI_CONTRIBUICAO", "CODIGO_TIPO_IMPOSTO",
    "CODIGO_TIPO_SERVICO", "LIBERA_RETENCAO_PRINCIPAL", "LIBERA_RETENCAO_ADICIONAL", "PREV_BASE_CALCULO",
    "PREV_ALIQUOTA", "PREV_RETENCAO_PRINCIPAL", "PREV_RETENCAO_SUBCONTRATADO", "PREV_BASE_15_ANOS",
    "PREV_BASE_20_ANOS", "PREV_BASE_25_ANOS", "PREV_ALIQUOTA_15_ANOS", "PREV_ALIQUOTA_20_ANOS",
    "PREV_ALIQUOTA_25_ANOS", "PREV_RETENCAO_ADICIONAL", "APLICACAO_DIRETA",
    "IVA_INCISO", "IVA_CAIXA", "SEQUENCIAL_NOTA_SAIDA", "TRIBUTACAO_ALTERADA_MANUAL", "LIBERADO_VALOR_ICMS_NFE",
    "LIBERADO_VALOR_IPI_NFE", "LIBERADO_VALOR_PIS_NFE", "LIBERADO_VALOR_COFINS_NFE", "LIBERADO_VALOR_ISS",
    "CODIGO_TIPO_TRIBUTACAO",
    "ID_CLASSIFICACAO_FISCAL", "CODIGO_MATERIAL_FORNECEDOR",
};
// Written as 0 when empty.
const char* const kZeroQuandoVazio[] = {
    "VALOR_TOTAL", "ICMS", "IPI", "QUANTIDADE", "QUANTIDADE_CONFERIDA", "VALOR_UNITARIO", "PERCENTUAL_DESCONTO",
    "PERCENTUAL_ACRESCIMO", "VALOR_DESCONTO", "VALOR_ACRESCIMO", "REDUCAO_ICMS", "CREDITA_ICMS", "CREDITA_IPI",
    "QUANTIDADE_CONVERSAO", "VALOR_MERCADORIA", "VALOR_IPI", "QUANTIDADE_UND", "ALIQUOTA_DESONERACAO",
    "VALOR_DESONERACAO", "LIBERA_VALOR_DESONERACAO"};

// Gives the SQL expression that writes one column. Most columns take their own parameter, so NCM
// gives :NCM; those in kZeroQuandoVazio are wrapped, so VALOR_IPI gives NVL(:VALOR_IPI, 0).
std::string Expressao(const std::string& c, bool insere) {
  // The two NFE rates are not written from their own fields: they repeat the item's ICMS and IPI
  // rates, so a value put in ALIQUOTA_ICMS_NFE itself is not stored.
  if (c == "ALIQUOTA_ICMS_NFE") return "NVL(:ICMS, 0)";
  if (c == "ALIQUOTA_IPI_NFE") return "NVL(:IPI, 0)";
  // An insert copies the item's ICMS situation here; an update sets the column to itself, so the
  // situation recorded at the insert survives later changes.
  if (c == "SITUACAO_TRIBUTARIA_ICMS") return insere ? ":CODIGO_SITUACAO_TRIBUTARIA" : "SITUACAO_TRIBUTARIA_ICMS";
  for (const char* z : kZeroQuandoVazio)
    if (c == z) return "NVL(:" + c + ", 0)";
  return ":" + c;
}

}  // namespace

// Loads the items of one invoice with their display columns. Invoice, material and warehouse are
// inner joins, so an item lacking one of them is not listed. The joined and computed columns are
// not in kColunasItem and are never written. ALIQUOTAESTADOORIGEM is derived when no origin rate
// is stored: an internal rate of 18 and a differential of 6 give 12.
const char* const TF_Nota_Entrada_Detalhe_Novo::kSqlItemEntrada =
    "SELECT /*PRG #1754*/ I.*, 0 SELECIONADO, NVL(M.NOME, M.DESCRICAO) NOME_MATERIAL,"
    "       M.CODIGO_UNIDADE_MEDIDA UNIDADE_ESTOQUE, M.UTILIZA_LOTE_VALIDADE, A.NOME NOME_ALMOXARIFADO,"
    "       N.CODIGO_EMPRESA, N.TOTAL_PRODUTOS TOTAL_PRODUTOS_NOTA, N.DESCONTOS DESCONTOS_NOTA,"
    "       N.DESPESAS_ACESSORIAS DESPESAS_ACESSORIAS_NOTA, N.FRETE FRETE_NOTA, N.CODIGO_FORNECEDOR,"
    "       ST.DESCRICAO DESCRICAO_SITUACAO_TRIBUTARIA, SI.DESCRICAO DESCRICAO_SITUACAO_IPI,"
    "       NO.NOME DESCRICAO_NATUREZA_OPERACAO, SP.DESCRICAO DESCRICAO_SITUACAO_PIS_COFINS,"
    "       NVL(SP.POSSUI_EXCECAO_BASE_PIS_COFINS, 0) POSSUI_EXCECAO_BASE_PIS_COFINS,"
    "       NVL(SP.DEDUZ_ICMS_BASE_PIS, 0) DEDUZ_ICMS_BASE_PIS, NVL(SP.DEDUZ_ICMS_BASE_COFINS, 0) DEDUZ_ICMS_BASE_COFINS,"
    "       NVL(SP.DEDUZ_FECP_BASE_PIS, 0) DEDUZ_FECP_BASE_PIS, NVL(SP.DEDUZ_FECP_BASE_COFINS, 0) DEDUZ_FECP_BASE_COFINS,"
    "       UM.DESCRICAO DESC_UNIDADE_ENTRADA, NS.NOTA_SAIDA NOTA_REMESSA,"
    "       CASE WHEN I.DIFERENCIAL_ALIQUOTA > 0 AND I.ALIQUOTA_ESTADO_ORIGEM IS NULL AND I.ALIQUOTA_ICMS_INTERNO > 0"
    "            THEN I.ALIQUOTA_ICMS_INTERNO - I.DIFERENCIAL_ALIQUOTA END ALIQUOTAESTADOORIGEM,"
    // The asset columns' descriptions and codes.
    "       CB.DESCRICAO DESC_CATEGORIA, CB.CALCULAR_DEPRECIACAO, MB.CODIGO_MARCA_BEM, MB.DESCRICAO DESC_MARCA_BEM,"
    "       MO.CODIGO_MODELO_BEM, MO.DESCRICAO DESC_MODELO_BEM, OCB.DESCRICAO DESC_OBJETO_CUSTO, LB.DESCRICAO DESC_LOCAL,"
    "       BR.CODIGO_BEM, AG.CODIGO_BEM CODIGO_AGREGADO, AG.DESCRICAO DESC_AGREGADO,"
    "       TI.DESCRICAO DESCRICAO_TIPO_IMPOSTO, NVL(TI.PERMITIR_ALIQUOTAS_DIVERSAS, 0) PERMITIR_ALIQUOTAS_DIVERSAS,"
    "       (SELECT MIN(RS.DESCRICAO) FROM TALVO_FIS.V_REINF_CLASSIFICACAO_SERVICOS RS"
    "         WHERE RS.CODIGO = I.CODIGO_TIPO_SERVICO) DESCRICAO_TIPO_SERVICO,"
    "       (SELECT NVL(SUM(P.VALOR), 0) FROM TALVO_MAT.ITEM_ENTRADA_PROCESSO P"
    "         WHERE P.SEQUENCIAL_ITEM_ENTRADA = I.SEQUENCIAL_ITEM_ENTRADA AND P.TIPO = 'P') PREV_VALOR_PROCESSO_PRINCIPAL,"
    "       (SELECT NVL(SUM(P.VALOR), 0) FROM TALVO_MAT.ITEM_ENTRADA_PROCESSO P"
    "         WHERE P.SEQUENCIAL_ITEM_ENTRADA = I.SEQUENCIAL_ITEM_ENTRADA AND P.TIPO = 'A') PREV_VALOR_PROCESSO_ADICIONAL,"
    // The import's clearance state, exporter (a supplier of the kept entity) and intermediary.
    "       (SELECT MIN(UF.NOME) FROM TALVO_MAT.ESTADO UF WHERE UF.UF = I.UF_DESEMBARACO) UF_DESEMBARACO_DESCRICAO,"
    "       (SELECT MIN(FE.CODIGO_FORNECEDOR) FROM TALVO_MAT.FORNECEDOR FE"
    "         WHERE FE.ID_ENTIDADE = I.ID_ENTIDADE_EXPORTADOR) CODIGO_FORNECEDOR_EXPORTADOR,"
    "       (SELECT MIN(FE.RAZAO_SOCIAL) FROM TALVO_MAT.FORNECEDOR FE"
    "         WHERE FE.ID_ENTIDADE = I.ID_ENTIDADE_EXPORTADOR) RAZAO_FORNECEDOR_EXPORTADOR,"
    "       (SELECT MIN(EI.NOME) FROM TALVO_VEN.ENTIDADE EI WHERE EI.ID_ENTIDADE = I.IMPORT_ID_ENTIDADE_INTER) NOME_INTERMEDIADOR,"
    // The withholding's totals are the screen's (AtualizaTotaisPrevidencia); read as money columns.
    "       I.PREV_RETENCAO_PRINCIPAL PREV_TOTAL_PRINCIPAL, I.PREV_RETENCAO_ADICIONAL PREV_TOTAL_ADICIONAL,"
    "       I.PREV_RETENCAO_PRINCIPAL PREV_TOTAL_GERAL"
    "  FROM TALVO_MAT.ITEM_ENTRADA I"
    "  JOIN TALVO_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA = I.SEQUENCIAL_NOTA_ENTRADA"
    "  JOIN TALVO_MAT.MATERIAL M ON M.CODIGO_MATERIAL = I.CODIGO_MATERIAL"
    "  JOIN TALVO_MAT.ALMOXARIFADO A ON A.CODIGO_ALMOXARIFADO = I.CODIGO_ALMOXARIFADO"
    "  LEFT JOIN TALVO_FIS.SITUACAO_TRIBUTARIA ST ON ST.CODIGO_SITUACAO_TRIBUTARIA = I.CODIGO_SITUACAO_TRIBUTARIA"
    "  LEFT JOIN TALVO_FIS.SITUACAO_TRIBUTARIA_IPI SI ON SI.CODIGO_SITUACAO_IPI = I.SITUACAO_TRIBUTARIA_IPI"
    "  LEFT JOIN TALVO_MAT.NATUREZA_OPERACAO NO ON NO.CODIGO_NATUREZA_OPERACAO = I.CODIGO_NATUREZA_OPERACAO"
    "  LEFT JOIN TALVO_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS SP ON SP.CODIGO_SITUACAO_PIS_COFINS = I.SITUACAO_TRIBUTARIA_PIS"
    "  LEFT JOIN TALVO_MAT.UNIDADE_MEDIDA UM ON UM.CODIGO_UNIDADE_MEDIDA = I.CODIGO_UNIDADE_MEDIDA"
    "  LEFT JOIN TALVO_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA"
    "  LEFT JOIN TALVO_FIS.CATEGORIA CB ON CB.ID_CATEGORIA = I.ID_CATEGORIA_BEM"
    "  LEFT JOIN TALVO_FIS.MARCA_BEM MB ON MB.ID_MARCA_BEM = I.ID_MARCA_BEM"
    "  LEFT JOIN TALVO_FIS.MODELO_BEM MO ON MO.ID_MODELO_BEM = I.ID_MODELO_BEM"
    "  LEFT JOIN TALVO_GER.OBJETO_CUSTO OCB ON OCB.CODIGO_OBJETO_CUSTO = I.CODIGO_OBJETO_CUSTO_BEM"
    "  LEFT JOIN TALVO_FIS.LOCAL LB ON LB.ID_LOCAL = I.ID_LOCAL_BEM"
    "  LEFT JOIN TALVO_FIS.BEM BR ON BR.ID_BEM = I.ID_BEM"
    "  LEFT JOIN TALVO_FIS.BEM AG ON AG.ID_BEM = I.ID_AGREGADO"
    "  LEFT JOIN TALVO_FIS.TIPO_IMPOSTO TI ON TI.CODIGO_TIPO_IMPOSTO = I.CODIGO_TIPO_IMPOSTO"
    " WHERE I.SEQUENCIAL_NOTA_ENTRADA = :sequencial_nota_entrada"
    "   AND I.CODIGO_ALMOXARIFADO > 0 AND I.CODIGO_MATERIAL > 0 AND I.SEQUENCIAL_NOTA_ENTRADA > 0"
    " ORDER BY I.SEQUENCIAL_ITEM_ENTRADA";

// Sets up the item dataset, its events and the items tab, and creates the item screen last. An
// item's life runs through the events: NovoItem fills a new row, ChecaItemAntesGravar accepts or
// refuses the post, and DepoisGravarItem writes it to the database with everything that follows
// from it.
void TF_Nota_Entrada_Detalhe_Novo::CriaItens() {
  Q_Item_Entrada.SetDatabase(&DataModule_Library->Database1);
  Q_Item_Entrada.Name = "Q_Item_Entrada";
  Q_Item_Entrada.SQL().SetText(kSqlItemEntrada);
  std::string colunas = "SEQUENCIAL_ITEM_ENTRADA", valores = ":SEQUENCIAL_ITEM_ENTRADA", sets;
  // One list produces both statements, so a column added to kColunasItem is inserted and updated
  // alike. The key is kept out of the SET part and appears in the WHERE clause with its old value.
  for (const char* c : kColunasItem) {
    colunas += std::string(", ") + c;
    valores += ", " + Expressao(c, true);
    sets += std::string(sets.empty() ? "" : ", ") + c + " = " + Expressao(c, false);
  }
  Upd_Item_Entrada.InsertSQL.SetText("INSERT INTO TALVO_MAT.ITEM_ENTRADA (" + colunas + ") VALUES (" + valores + ")");
  Upd_Item_Entrada.ModifySQL.SetText("UPDATE TALVO_MAT.ITEM_ENTRADA SET " + sets +
                                     " WHERE SEQUENCIAL_ITEM_ENTRADA = :OLD_SEQUENCIAL_ITEM_ENTRADA");
  Upd_Item_Entrada.DeleteSQL.SetText(
      "DELETE FROM TALVO_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_ITEM_ENTRADA = :OLD_SEQUENCIAL_ITEM_ENTRADA");
  // Post alone does not reach the database. DepoisGravarItem and ExcluiItemMarcado apply the
  // updates inside a transaction, while a post that only changes SELECIONADO stays in memory.
  Q_Item_Entrada.SetCachedUpdates(true);
  Q_Item_Entrada.SetUpdateObject(&Upd_Item_Entrada);
  DS_Item_Entrada.SetDataSet(&Q_Item_Entrada);
  Q_ItemNota.SetDatabase(&DataModule_Library->Database1);
  Q_ItemNota.Name = "Q_ItemNota";
  Q_ItemNota.SQL().SetText(kSqlItemNota);
  Q_Item_Entrada.AfterInsert = [this](db::DataSet& ds) { NovoItem(ds); };
  // Any new edit, insert or deletion starts as an ordinary one. MarcaDesmarcaItens therefore has
  // to set vSelecao after its Edit, because BeforeEdit has just cleared it.
  Q_Item_Entrada.BeforeInsert = [this](db::DataSet&) { vSelecao = false; };
  Q_Item_Entrada.BeforeEdit = [this](db::DataSet&) { vSelecao = false; };
  Q_Item_Entrada.AfterEdit = [this](db::DataSet& ds) {
    // Abroad (outside the company abroad) an item without IPI situation takes "003".
    if (MainTable && Num(MainTable->FieldByName("CODIGO_PAIS")) != 55 &&
        Num(LeConfiguracao("CODIGO_PAIS_EMPRESA")) != 5860 && ds.FieldByName("SITUACAO_TRIBUTARIA_IPI").IsNull())
      ds.FieldByName("SITUACAO_TRIBUTARIA_IPI").SetAsString("003");
  };
  // BeforePost and AfterPost work as a pair: the first decides in soMarca_ whether this is a mere
  // mark, and the second relies on that decision.
  Q_Item_Entrada.BeforePost = [this](db::DataSet& ds) { ChecaItemAntesGravar(ds); };
  Q_Item_Entrada.AfterPost = [this](db::DataSet& ds) { DepoisGravarItem(ds); };
  Q_Item_Entrada.BeforeDelete = [this](db::DataSet&) { vSelecao = false; };
  Q_Item_Entrada.AfterScroll = [this](db::DataSet& ds) {
    // While all rows are being marked each Next would come through here, and the button's update
    // runs a query; vSelecao spares one query per row.
    if (vSelecao || !ds.Active()) return;
    if (F_Nota_Entrada_Detalhe_Item_Novo && F_Nota_Entrada_Detalhe_Item_Novo->Edit1)
      F_Nota_Entrada_Detalhe_Item_Novo->Edit1->SetText(Texto(ds, "CODIGO_MATERIAL_FORNECEDOR"));
    AtualizaBotaoHistoricoOC();
  };

  pnlItens = new ui::Panel(this, "pnlItens", TabSheetItens);
  pnlItens->SetAlign(ui::Align::Right);
  pnlItens->SetWidth(130);
  // Each entry holds the address of the form's member, so the loop both creates the button and
  // stores it where the rest of the form looks for it.
  const struct {
    ui::Button** b;
    const char* nome;
    const char* texto;
    void (TF_Nota_Entrada_Detalhe_Novo::*h)(ui::Component*);
  } botoes[] = {{&b_add_item, "b_add_item", "Adiciona registro ", &TF_Nota_Entrada_Detalhe_Novo::b_add_itemClick},
                {&b_modifica_item, "b_modifica_item", "Modifica registro ", &TF_Nota_Entrada_Detalhe_Novo::b_modifica_itemClick},
                {&b_exclui_item, "b_exclui_item", "Exclui registro ", &TF_Nota_Entrada_Detalhe_Novo::b_exclui_itemClick},
                {&b_MarcarTodos, "b_MarcarTodos", "Selecionar Todos", &TF_Nota_Entrada_Detalhe_Novo::b_MarcarTodosClick},
                {&b_DesmarcarTodos, "b_DesmarcarTodos", "Desmarcar Todos",
                 &TF_Nota_Entrada_Detalhe_Novo::b_DesmarcarTodosClick},
                {&b_Historico_OC, "b_Historico_OC", "Histórico OC", &TF_Nota_Entrada_Detalhe_Novo::b_Historico_OCClick}};
  int y = 8;
  for (const auto& b : botoes) {
    *b.b = new ui::Button(this, b.nome, pnlItens);
    (*b.b)->SetCaption(b.texto);
    (*b.b)->SetHint(b.texto);
    (*b.b)->SetBounds(8, y, 114, 26);
    if (b.h) (*b.b)->OnClick = ui::Handler(this, b.h);
    // A button is 26 high in steps of 32, so the first sits at 8 and the sixth at 168. After the
    // loop y is 200, and the progress bar goes below it.
    y += 32;
  }
  b_Historico_OC->SetHint("Notas de entrada que receberam o item da ordem de compra");
  b_Historico_OC->SetVisible(false);
  pbRecalculo = new ui::ProgressBar(this, "pbRecalculo", pnlItens);
  pbRecalculo->SetBounds(8, y + 8, 114, 16);
  pbRecalculo->SetVisible(false);
  // The search above the grid: by material code or by description.
  auto* pesquisa = new ui::Panel(this, "pnlPesquisaItens", TabSheetItens);
  pesquisa->SetAlign(ui::Align::Top);
  pesquisa->SetHeight(32);
  cbCampoPesq = new ui::ComboBox(this, "cbCampoPesq", pesquisa);
  cbCampoPesq->SetStyle(ui::ComboStyle::DropDownList);
  cbCampoPesq->SetItems({"Código", "Descrição"});
  // Index 1 starts the search on the description; edtPesqChange compares the box's text with
  // "Código", so the captions are part of the logic.
  cbCampoPesq->SetItemIndex(1);
  cbCampoPesq->SetBounds(8, 5, 110, 22);
  cbCampoPesq->OnChange = ui::Handler(this, &TF_Nota_Entrada_Detalhe_Novo::cbCampoPesqClick);
  edtPesq = new ui::Edit(this, "edtPesq", pesquisa);
  edtPesq->SetBounds(124, 5, 300, 22);
  edtPesq->OnChange = ui::Handler(this, &TF_Nota_Entrada_Detalhe_Novo::edtPesqChange);
  grd_Itens = new ui::GridBandedTableView(this, "grd_Itens", TabSheetItens->Widget());
  grd_Itens->SetAlign(ui::Align::Client);
  // The product and, band by band, the item's taxes.
  grd_Itens->SetBands({{"Produto"}, {"ICMS"}, {"ST"}, {"IPI"}, {"DIFAL"}, {"PIS/PASEP"}, {"COFINS"}});
  const struct {
    const char* campo;
    const char* titulo;
    int largura;
    int banda;
  } colunasGrade[] = {{"SELECIONADO", "Sel.", 36, 0},
                      {"CODIGO_MATERIAL", "Material", 70, 0},
                      {"NOME_MATERIAL", "Descrição", 260, 0},
                      {"CODIGO_ALMOXARIFADO", "Almox.", 55, 0},
                      {"QUANTIDADE_CONVERSAO", "Qtde Compra", 90, 0},
                      {"CODIGO_UNIDADE_MEDIDA", "Unid.", 50, 0},
                      {"VALOR_UNITARIO_ITEM", "Valor Unitário", 100, 0},
                      {"VALOR_MERCADORIA", "Valor Mercadoria", 110, 0},
                      {"CODIGO_NATUREZA_OPERACAO", "CFOP", 60, 0},
                      {"CODIGO_SITUACAO_TRIBUTARIA", "CST", 45, 0},
                      {"VALOR_TOTAL", "Valor Total", 100, 0},
                      {"VALOR_UNITARIO", "Custo Médio", 100, 0},
                      {"NOTA_REMESSA", "Nota Remessa", 90, 0},
                      {"BASE_CALCULO_ICMS", "Base", 90, 1},
                      {"ICMS", "Alíq.", 50, 1},
                      {"VALOR_ICMS_NFE", "Valor", 90, 1},
                      {"BASE_CALCULO_ICMS_ST", "Base", 90, 2},
                      {"ALIQUOTA_ICMS_ST", "Alíq.", 50, 2},
                      {"VALOR_ICMS_ST", "Valor", 90, 2},
                      {"CST_IPI", "CST", 40, 3},
                      {"IPI", "Alíq.", 50, 3},
                      {"VALOR_IPI", "Valor", 80, 3},
                      {"DIFAL_BASE_ICMS_DESTINO", "Base", 90, 4},
                      {"DIFAL_ALIQUOTA_ICMS_DESTINO", "Alíq.", 50, 4},
                      {"DIFAL_VALOR_ICMS_DESTINO", "Valor", 90, 4},
                      {"CST_PIS", "CST", 40, 5},
                      {"BASE_CALCULO_PIS", "Base", 90, 5},
                      {"ALIQUOTA_PERCENTUAL_PIS", "Alíq.", 60, 5},
                      {"VALOR_PIS", "Valor", 80, 5},
                      {"CST_COFINS", "CST", 40, 6},
                      {"BASE_CALCULO_COFINS", "Base", 90, 6},
                      {"ALIQUOTA_PERCENTUAL_COFINS", "Alíq.", 60, 6},
                      {"VALOR_COFINS", "Valor", 80, 6}};
  // The mark is a check box the clerk ticks (posted at once); the item itself changes on its screen.
  ui::GridColumn* marca = nullptr;
  for (const auto& k : colunasGrade) {
    auto* c = new ui::GridColumn(this, std::string("grd_Itens") + k.campo, grd_Itens, k.campo);
    c->SetCaption(k.titulo);
    c->SetWidth(k.largura);
    c->SetBand(k.banda);
    // These two columns are kept in members because other methods of the form reach them after the
    // grid is built.
    if (std::string(k.campo) == "VALOR_TOTAL") view_ItensEntradaVALOR_TOTAL = c;
    if (std::string(k.campo) == "NOTA_REMESSA") {
      view_ItensEntradaNOTA_REMESSA = c;
      c->SetVisible(false);  // the categories that note the remittance returned show it (tab change)
    }
    // SELECIONADO is the one column a clerk can change in the grid. Its value comes from the query
    // as 0, so the marks are lost whenever the items are reopened.
    if (std::string(k.campo) == "SELECIONADO") {
      c->SetKind(ui::ColumnKind::CheckBox);
      marca = c;
    } else {
      c->SetReadOnly(true);
    }
  }
  // Not while the item is being edited or inserted.
  DS_Item_Entrada.OnStateChange = [marca](db::DataSource& s) {
    // Ticking a box posts the row. With an item open for edit, that post would send the unfinished
    // item through the checks and on to the database.
    const db::DataSet* d = s.GetDataSet();
    marca->SetReadOnly(d && (d->State() == db::DataSetState::Edit || d->State() == db::DataSetState::Insert));
  };
  grd_Itens->SetDataSource(&DS_Item_Entrada);
  grd_Itens->OnDblClick = [this](ui::Component*) {
    if (b_modifica_item->Enabled()) b_modifica_item->Click();
  };
  // Cabecalho is set before Liga, so that the screen knows its header by the time it is bound to
  // the items. The pointer is tested for null elsewhere because the events above are wired before
  // the screen exists.
  F_Nota_Entrada_Detalhe_Item_Novo = ui::Form::Create<TF_Nota_Entrada_Detalhe_Item_Novo>(nullptr);
  F_Nota_Entrada_Detalhe_Item_Novo->Cabecalho = this;
  F_Nota_Entrada_Detalhe_Item_Novo->Liga(&DS_Item_Entrada);
}

// Reloads the items of the current header. Marks and changes not applied are dropped with the old
// rows. Without a header record the key is empty and no item is listed.
void TF_Nota_Entrada_Detalhe_Novo::AbreItens() {
  Q_Item_Entrada.Close();
  Q_Item_Entrada.ParamByName("sequencial_nota_entrada")
      .SetValue(MainTable ? MainTable->FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value() : db::Value());
  Q_Item_Entrada.Open();
  // The formats belong to the fields of the opened dataset, so they are set again after each
  // opening.
  FormatosItemEntrada();
}

// Gives each column its display format from a table of formats and columns. A column the query
// does not return is skipped, so the table may name more columns than are present.
void TF_Nota_Entrada_Detalhe_Novo::FormatosItemEntrada() {
  const struct {
    const char* formato;
    std::initializer_list<const char*> campos;
  } formatos[] = {
      {"###,###,##0.00",
       {"VALOR_TOTAL", "VALOR_IPI", "VALOR_MERCADORIA", "ICMS", "IPI", "PERCENTUAL_DESCONTO", "VALOR_DESCONTO",
        "PERCENTUAL_ACRESCIMO", "VALOR_ACRESCIMO", "ACRESCIMO_NOTA", "VALOR_BASE_DEPRECIACAO_BEM",
        "VALOR_DEPRECIACAO_ACUMULADA", "BASE_CALCULO_ICMS_ST", "VALOR_ICMS_ST", "BASE_CALCULO_ICMS", "VALOR_ICMS_NFE",
        "VALOR_FRETE", "BASE_CALCULO_IPI", "VALOR_IPI_NFE", "BASE_CALCULO_PIS", "VALOR_PIS", "VALOR_PIS_NFE",
        "BASE_CALCULO_COFINS", "VALOR_COFINS", "VALOR_COFINS_NFE", "BASE_CALCULO_ISS", "VALOR_ISS",
        "DESPESAS_ACESSORIAS", "BASE_CALCULO_IMPORTACAO", "DESPESAS_ADUANEIRAS", "VALOR_IMPOSTO_IMPORTACAO", "IOF",
        "BASE_CALCULO_ICMS_ST_RETIDO", "VALOR_ICMS_ST_RETIDO", "DESCONTO_NOTA", "IMPRIME_OBS_VALOR_ICMS",
        "IMPRIME_OBS_BASE_CALCULO_ICMS", "BASE_DIFERENCIAL_ALIQUOTA", "VALOR_DIFERENCIAL_ALIQUOTA",
        "DIFAL_BASE_ICMS_DESTINO", "DIFAL_VALOR_ICMS_DESTINO", "DIFAL_VALOR_COMBATE_POBREZA", "DIFAL_VALOR_ICMS_INICIO",
        "VALOR_DESONERACAO", "VALOR_ICMS_DESTACADO_NFE"}},
      {",0.0000", {"QUANTIDADE_UND", "ICMS_DIFERIDO"}},
      {"###,###,##0.0000", {"QUANTIDADE_CONVERSAO", "REDUCAO_ICMS", "ALIQUOTA_REDUCAO_ICMS_ST"}},
      {"###,##0.0000000", {"VALOR_UNITARIO"}},
      {"###,##0.000000", {"CUSTO_MEDIO"}},
      {",0.0000000", {"VALOR_UNITARIO_ITEM"}},
      {",0.00", {"PERCENTUAL_DESCONTO_ITEM", "VALOR_DESCONTO_ITEM", "TAXA_DEPRECIACAO_BEM", "VALOR_ORIGINAL_CIAP_BEM"}},
      {",0.000", {"VALOR_BASE_CIAP_BEM"}},
      {"#0.00",
       {"ALIQUOTA_ICMS_ST", "DIFERENCIAL_ALIQUOTA", "CREDITO_PRESUMIDO_PIS_COFINS", "ALIQUOTA_ICMS_INTERNO",
        "ALIQUOTA_ISS", "ALIQUOTA_ICMS_ST_RETIDO", "ALIQUOTA_RED_ICMS_ST_RETIDO", "IMPRIME_OBS_ALIQUOTA_ICMS",
        "IMPRIME_OBS_ALIQUOTA_REDUCAO", "IMPORT_VALOR_ADICIONAL_RENOV", "DIFAL_ALIQUOTA_ICMS_DESTINO",
        "DIFAL_ALIQUOTA_REDUCAO_DESTINO", "DIFAL_PERCENTUAL_PARTILHA", "DIFAL_PERCENTUAL_POBREZA",
        "DIFAL_ALIQUOTA_INTERESTADUAL", "ALIQUOTA_DESONERACAO", "ALIQUOTA_ESTADO_ORIGEM"}},
      {"#0.0000", {"ALIQUOTA_PERCENTUAL_PIS", "ALIQUOTA_PERCENTUAL_COFINS"}},
  };
  for (const auto& f : formatos)
    for (const char* c : f.campos)
      if (db::Field* campo = Q_Item_Entrada.FindField(c)) campo->DisplayFormat = f.formato;
  // Boxes with fractions only when the first item's material is a composition.
  if (db::Field* caixas = Q_Item_Entrada.FindField("QUANTIDADE_CAIXA")) {
    db::Field* composicao = Q_Item_Entrada.FindField("POSSUI_COMPOSICAO");
    // Moves to the first item to read its material, so the first row is the current one after each
    // call of AbreItens. The format chosen from it serves the boxes column of all rows.
    Q_Item_Entrada.First();
    caixas->DisplayFormat = composicao && !composicao->IsNull() && composicao->AsFloat() != 0 ? ",0.00" : ",0";
  }
}

void TF_Nota_Entrada_Detalhe_Novo::b_add_itemClick(ui::Component*) {
  if (!MainTable || !b_add_item->Enabled()) return;
  // The invoice is stored before an item points at it.
  if (MainTable->State() != db::DataSetState::Edit && MainTable->State() != db::DataSetState::Insert) MainTable->Edit();
  // If the save raises, nothing below runs and no item is begun. After a successful save the
  // header returns to edit, so the totals can still be updated.
  Grava();
  MainTable->Edit();
  // The items are opened with the key of the header just stored; for a new invoice the earlier
  // opening may have had none.
  AbreItens();
  F_Nota_Entrada_Detalhe_Item_Novo->NovoRegistro(Q_Item_Entrada);
  habilitaDesabilitaCampos();
  // Reopened once the item screen has closed, so the grid shows the stored rows with the names and
  // descriptions the joins supply.
  AbreItens();
}

// Opens the item screen on the current row. The material is locked meanwhile, and so is the button
// b_fornecedor; to change the material, the item is deleted and entered again.
void TF_Nota_Entrada_Detalhe_Novo::b_modifica_itemClick(ui::Component*) {
  if (!MainTable || !b_modifica_item->Enabled() || Q_Item_Entrada.IsEmpty()) return;
  auto* item = F_Nota_Entrada_Detalhe_Item_Novo;
  item->b_almoxarifado->SetEnabled(true);
  item->DBEdit11->SetEnabled(true);
  Q_Item_Entrada.FieldByName("CODIGO_MATERIAL").ReadOnly = true;
  item->b_fornecedor->SetEnabled(false);
  ImportacaoAutomatica = false;
  // Unlocks the material when the method ends, by return or by exception. Without it, an Abort
  // from the item screen would leave the field locked for the next new item.
  struct Libera {
    db::Field& f;
    ~Libera() { f.ReadOnly = false; }
  } libera{Q_Item_Entrada.FieldByName("CODIGO_MATERIAL")};
  item->AlteraRegistro(Q_Item_Entrada);
  AbreItens();
}

// --- a new item --------------------------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Novo::NovoItem(db::DataSet& ds) {
  // Fills a row just inserted. The material and the buttons that b_modifica_itemClick may have
  // switched off are opened first, since a new item needs them.
  ds.FieldByName("CODIGO_MATERIAL").ReadOnly = false;
  auto* tela = F_Nota_Entrada_Detalhe_Item_Novo;
  if (tela) {
    tela->b_fornecedor->SetEnabled(true);
    tela->DBEdit11->SetEnabled(true);
    tela->b_almoxarifado->SetEnabled(true);
  }
  if (!MainTable) return;
  const db::DataSet& n = *MainTable;
  // The invoice's figures the item's computations read.
  for (const char* c : {"CODIGO_EMPRESA", "CODIGO_FORNECEDOR"}) Poe(ds, c, n.FieldByName(c).Value());
  // The query reads these figures from the invoice through a join, which a row not yet stored does
  // not have. They are copied here so that the computations find the same columns in a new item as
  // in a stored one.
  Poe(ds, "TOTAL_PRODUTOS_NOTA", n.FieldByName("TOTAL_PRODUTOS").Value());
  Poe(ds, "DESCONTOS_NOTA", n.FieldByName("DESCONTOS").Value());
  Poe(ds, "DESPESAS_ACESSORIAS_NOTA", n.FieldByName("DESPESAS_ACESSORIAS").Value());
  Poe(ds, "FRETE_NOTA", n.FieldByName("FRETE").Value());
  // The credits the category starts its items with.
  auto st = Base().Prepare(
      "SELECT /*PRG #1754*/ CREDITA_IPI, CREDITA_ICMS, CREDITA_DIFERENCIAL_ALIQUOTA FROM TALVO_MAT.CATEGORIA_NOTA_ENTRADA"
      " WHERE SEQUENCIAL_CATEGORIA_ENTRADA = :C");
  st.BindAll({{"C", n.FieldByName("SEQUENCIAL_CATEGORIA_ENTRADA").Value()}});
  // The category's values are copied as they are, empty included. Only when no category is found
  // do the fixed starts apply: ICMS credited, IPI not.
  if (st.Step()) {
    Poe(ds, "CREDITA_IPI", st.Column(0));
    Poe(ds, "CREDITA_ICMS", st.Column(1));
    Poe(ds, "CREDITA_DIFERENCIAL_ALIQUOTA", st.Column(2));
  } else {
    Poe(ds, "CREDITA_ICMS", db::Value(1));
    Poe(ds, "CREDITA_IPI", db::Value(0));
  }
  const db::Value nota = n.FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value();
  Poe(ds, "CREDITA_PIS", db::Value(0));
  Poe(ds, "CREDITA_COFINS", db::Value(0));
  Poe(ds, "SEQUENCIAL_NOTA_ENTRADA", nota);
  // The key is taken from the sequence at once, so rows that depend on the item can refer to it
  // before the item itself is stored.
  Poe(ds, "SEQUENCIAL_ITEM_ENTRADA", db::Value(ProximaSequencia("TALVO_MAT.SQ_ITEM_ENTRADA")));
  // These columns start at 0 instead of empty, so the record shows and stores a number even where
  // the clerk types nothing. Values set further down must come after this loop.
  for (const char* c :
       {"VALOR_UNITARIO_ITEM", "PERCENTUAL_DESCONTO_ITEM", "VALOR_DESCONTO_ITEM", "VALOR_MERCADORIA", "APLICACAO_DIRETA",
        "VALOR_BASE_DEPRECIACAO_BEM", "VIDA_UTIL_BEM", "TAXA_DEPRECIACAO_BEM", "VALOR_DEPRECIACAO_ACUMULADA",
        "VALOR_BASE_CIAP_BEM", "VALOR_ORIGINAL_CIAP_BEM", "GERAR_CIAP_BEM", "CREDITA_ICMS_ST", "BASE_CALCULO_ICMS_ST",
        "ALIQUOTA_ICMS_ST", "ALIQUOTA_REDUCAO_ICMS_ST", "VALOR_ICMS_ST", "DESPESAS_ACESSORIAS",
        "TRIBUTACAO_ALTERADA_MANUAL", "ALIQUOTA_PERCENTUAL_PIS", "ALIQUOTA_PERCENTUAL_COFINS",
        "CREDITO_PRESUMIDO_PIS_COFINS", "VALOR_PIS_NFE", "VALOR_COFINS_NFE", "BASE_CALCULO_PIS", "BASE_CALCULO_COFINS",
        "VALOR_ISS", "ALIQUOTA_ISS", "BASE_CALCULO_ISS", "BASE_CALCULO_IMPORTACAO", "VALOR_IMPOSTO_IMPORTACAO",
        "DESPESAS_ADUANEIRAS", "IOF", "DESTACA_IPI_BASE_CALCULO_ICMS", "DESCONTO_NOTA", "VALOR_ICMS_ST_RETIDO",
        "IMPRIME_OBS_LIVROS", "IMPORT_VALOR_ADICIONAL_RENOV", "NAO_CONSIDERA_DESCONTO", "LIBERADO_VALOR_ICMS_NFE",
        "LIBERADO_VALOR_IPI_NFE", "LIBERADO_VALOR_PIS_NFE", "LIBERADO_VALOR_COFINS_NFE", "LIBERADO_VALOR_ISS",
        "LIBERA_RETENCAO_PRINCIPAL", "LIBERA_RETENCAO_ADICIONAL", "BASE_DIFERENCIAL_ALIQUOTA",
        "LIBERA_BASE_DIF_ALIQUOTA", "ICMS_DIFERIDO", "ALIQUOTA_DESONERACAO", "VALOR_DESONERACAO",
        "LIBERA_VALOR_DESONERACAO", "VALOR_ICMS_DESTACADO_NFE", "ALIQUOTA_ESTADO_ORIGEM", "VALOR_DIFERENCIAL_ALIQUOTA",
        "PREV_POSSUI_CONTRIBUICAO"})
    Poe(ds, c, db::Value(0));
  for (const char* c : {"CALCULAR_DEPRECIACAO", "TPVIA_TRANSPORTE_INTERMEDIARIO", "IMPORT_TIPO_INTERMEDIADOR"})
    Poe(ds, c, db::Value(1));
  const double paisConfigurado = Num(LeConfiguracao("CODIGO_PAIS_EMPRESA"));
  // Together with the test near the end of this method, "003" is the start in two cases: the
  // header's country is not 55, or the configured country is 5860. The field stays empty when the
  // country is 55 and the configuration holds something else.
  if (Num(n.FieldByName("CODIGO_PAIS")) != 55 && paisConfigurado != 5860)
    Poe(ds, "SITUACAO_TRIBUTARIA_IPI", db::Value("003"));
  if (Num(n.FieldByName("IMPORTACAO")) == 1) Poe(ds, "TIPO_DI", db::Value(0));
  // The CFOP and ICMS situation of the invoice's last item.
  auto ultimo = Base().Prepare(
      "SELECT /*PRG #1754*/ I.CODIGO_NATUREZA_OPERACAO, I.CODIGO_SITUACAO_TRIBUTARIA FROM TALVO_MAT.ITEM_ENTRADA I"
      " WHERE I.SEQUENCIAL_ITEM_ENTRADA = (SELECT MAX(U.SEQUENCIAL_ITEM_ENTRADA) FROM TALVO_MAT.ITEM_ENTRADA U"
      "                                     WHERE U.SEQUENCIAL_NOTA_ENTRADA = :N)");
  // The row being inserted is not in the database yet, so the highest key found belongs to an item
  // stored earlier. The first item of an invoice finds none and starts without CFOP and situation.
  ultimo.BindAll({{"N", nota}});
  if (ultimo.Step()) {
    if (!ultimo.Column(0).IsNull()) {
      Poe(ds, "CODIGO_NATUREZA_OPERACAO", ultimo.Column(0));
      // What depends on the CFOP follows it; a CFOP it refuses (its message shown) stays for the clerk to change.
      if (tela && tela->MainTable == &ds) try {
          // Runs what the screen does when the clerk leaves the CFOP field. It needs the CFOP
          // already in the row, and the screen already working on this dataset. The Abort is
          // swallowed here so that the remaining starting values are still set.
          tela->DBEdit18Exit(tela->DBEdit18);
        } catch (const ui::EAbort&) {
        }
    }
    if (!ultimo.Column(1).IsNull()) Poe(ds, "CODIGO_SITUACAO_TRIBUTARIA", ultimo.Column(1));
  }
  Poe(ds, "SITUACAO_TRIBUTARIA_PIS", db::Value("70"));
  Poe(ds, "SITUACAO_TRIBUTARIA_COFINS", db::Value("70"));
  if (paisConfigurado == 5860) Poe(ds, "SITUACAO_TRIBUTARIA_IPI", db::Value("003"));
  // The same "C" is set again before post if the field was emptied, so an item that passes that
  // step has a UTILIZACAO.
  Poe(ds, "UTILIZACAO", db::Value("C"));
}

// --- the checks before post ----------------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Novo::ChecaItemAntesGravar(db::DataSet& ds) {
  // Decides whether the item may be posted and completes it on the way. The order matters: the
  // cheap refusals come first, then the unit cost is computed, then the checks that read it. A
  // refusal leaves by exception, so the row stays in edit with what the clerk typed.
  soMarca_ = false;
  if (Texto(ds, "UTILIZACAO").empty()) Poe(ds, "UTILIZACAO", db::Value("C"));
  // Only the mark changed: posted as it is.
  const db::Field& marca = ds.FieldByName("SELECIONADO");
  // vSelecao covers the marking of all rows; the comparison covers a single tick, where
  // SELECIONADO differs from its old value in an edited row. A new item never counts as a mere
  // mark.
  if (vSelecao || (!marca.IsNull() && ds.State() == db::DataSetState::Edit && Num(marca) != Num(marca.OldValue()))) {
    soMarca_ = true;
    return;
  }
  // Without a header there is no category, country or company to check against, so the post goes
  // on unchecked; DepoisGravarItem then writes nothing either.
  if (!MainTable) return;
  // An item without material would be stored where no list of the invoice shows it.
  if (ds.FieldByName("CODIGO_MATERIAL").IsNull()) Recusa("Informe o material do item!", ui::mtError, false);
  const db::DataSet& n = *MainTable;
  auto* tela = F_Nota_Entrada_Detalhe_Item_Novo;
  const Categoria cat = LeCategoria(n.FieldByName("SEQUENCIAL_CATEGORIA_ENTRADA").Value());
  // A quantity above zero is demanded when the category moves stock, requires a purchase order or
  // belongs to an expense contract. Complementary and ICMS transfer invoices are exempt, as they
  // may carry values without goods.
  if (Num(ds, "QUANTIDADE_UND") <= 0 && (cat.estoque == 1 || cat.obrigatorioOrdem == 1 || cat.contratoDespesa == 1) &&
      cat.complemento != 1 && cat.transferenciaIcms != 1)
    Recusa("Quantidade de estoque deve ser maior que ZERO!\rVerifique a quantidade de compra ou o fator de "
           "conversão(Cadastro do Material) da unidade de medida informada!",
           ui::mtError, true, tela ? tela->DBEdit13 : nullptr);
  const std::string cfop = Texto(ds, "CODIGO_NATUREZA_OPERACAO");
  if (Num(n.FieldByName("CODIGO_PAIS")) == 55) {
    if (!compras::ImportacaoAutomaticaMultiCTe() && !ValidaCfopEntrada(cfop)) ui::Abort();
    const double diferido = Num(ds, "ICMS_DIFERIDO");
    // Both limits are allowed: 0 and 100 pass, -1 and 100.5 are refused, each with its own
    // message.
    if (diferido > 100 || diferido < 0) {
      if (compras::ImportacaoAutomaticaMultiCTe()) throw std::runtime_error(kMultiCTe);
      ui::MessageRequest r;
      r.kind = ui::MessageKind::MessageBox;
      r.text = diferido > 100 ? "Atenção! O Porcentagem de ICMS Diferido não pode ser maior 100%. Por favor verifique!"
                              : "Atenção! O Porcentagem de ICMS Diferido não pode ser Menor que 0(zero)%. Por favor "
                                "verifique!";
      r.caption = "Atenção";
      r.flags = ui::MB_ICONERROR;
      r.buttons = ui::MessageBoxButtons(r.flags);
      ui::Messages().Show(r);
      ui::Abort();
    }
    // A credit base or type given must be one the CFOP allows.
    if (!Texto(ds, "CODIGO_BASE_CREDITO").empty() && !ValidaBaseCreditoCfop(nullptr, Texto(ds, "CODIGO_BASE_CREDITO"), cfop))
      ui::Abort();
    if (!Texto(ds, "CODIGO_TIPO_CREDITO").empty() && !ValidaTipoCreditoCfop(nullptr, Texto(ds, "CODIGO_TIPO_CREDITO"), cfop))
      ui::Abort();
    // The four checks are joined by ||, so the first refusal stops the rest and the clerk gets one
    // problem at a time. The controls are handed over for the focus and are null when there is no
    // item screen.
    if (!ValidaSituacaoIcmsEntrada(Texto(ds, "CODIGO_SITUACAO_TRIBUTARIA"), true, tela ? tela->DBEdit4 : nullptr,
                                   cat.transferenciaIcms, tela ? tela->DBEdit_ValorIcms : nullptr,
                                   tela ? tela->chkLiberadoICMS : nullptr,
                                   Texto(n, "SEQUENCIAL_CATEGORIA_ENTRADA"), cat.regimeEspecial) ||
        !ValidaSituacaoIpiEntrada(Texto(ds, "SITUACAO_TRIBUTARIA_IPI"), true, tela ? tela->DBEdit5 : nullptr,
                                  tela ? tela->DBEdit_ValorIpiNfe : nullptr, tela ? tela->chkLiberadoIPI : nullptr) ||
        !ValidaSituacaoPisCofinsEntrada(Texto(ds, "SITUACAO_TRIBUTARIA_PIS"), true, tela ? tela->DBEdit53 : nullptr,
                                        tela ? tela->DBEdit_ValorPis : nullptr, tela ? tela->DBEdit54 : nullptr,
                                        tela ? tela->DBEdit_ValorCofins : nullptr, tela ? tela->chkLiberadoPIS : nullptr,
                                        tela ? tela->chkLiberadoCOFINS : nullptr) ||
        !ValidaPisCofinsPessoaFisica(Texto(ds, "SITUACAO_TRIBUTARIA_PIS"), Num(n, "CODIGO_FORNECEDOR")))
      ui::Abort();
  }
  // The CIAP instalments of an asset item.
  if (tela && !tela->validaSomaParcelaCIAPBem()) ui::Abort();
  if (Texto(ds, "UF_DESEMBARACO") == "EX") {
    // The page is turned before the message appears, so the clerk sees the field it speaks of. The
    // batch import has nobody to show it to.
    if (tela && !compras::ImportacaoAutomaticaMultiCTe()) tela->PageControl1->SetActivePage(tela->TS_Importacao);
    Recusa("UF do desembaraço deve ser diferente de EX!", ui::mtWarning);
  }
  // The unit cost at which the item enters stock; then what depends on the situations is refreshed,
  // nothing asked or recomputed.
  if (ds.State() == db::DataSetState::Edit || ds.State() == db::DataSetState::Insert) {
    // The cost is computed after the taxes were accepted and before the checks further down that
    // read VALOR_UNITARIO, such as the refusal of a negative cost.
    Valor_Unitario(ds, n, solicita_boletim_ocorrencia);
    if (tela && tela->MainTable == &ds) tela->AplicaSituacoes(OpcoesTributos{});
  }
  // The cost distribution is asked for by the category or by direct application of the item.
  // Verifica_RateioItem shows its own message, so the post is simply stopped here.
  if ((cat.objetoCusto == 1 || Num(ds, "APLICACAO_DIRETA") == 1) && !Verifica_RateioItem()) ui::Abort();
  if (db::Field* agregado = ds.FindField("CODIGO_AGREGADO")) {
    if (agregado->IsNull()) {
      Poe(ds, "DESC_AGREGADO", db::Value());
      Poe(ds, "ID_AGREGADO", db::Value());
    } else {
      // The code typed is looked up within the invoice's company, and the item stores the ID it
      // leads to. An emptied code clears both the description and the ID, so no old link stays
      // behind.
      auto bem = Base().Prepare("SELECT DESCRICAO, ID_BEM FROM TALVO_FIS.BEM WHERE CODIGO_BEM = :B AND CODIGO_EMPRESA = :E");
      bem.BindAll({{"B", agregado->Value()}, {"E", n.FieldByName("CODIGO_EMPRESA").Value()}});
      if (bem.Step()) {
        Poe(ds, "DESC_AGREGADO", bem.Column(0));
        Poe(ds, "ID_AGREGADO", bem.Column(1));
      }
    }
  }
  // A discount larger than the goods can bring the cost below zero: goods of 100 less a discount
  // of 120 leave -20 to spread over the units. Exactly 0 is accepted.
  if (Num(ds, "VALOR_UNITARIO") < 0)
    Recusa("O Custo Médio Unitário não pode ficar negativo!  Por favor, verifique se o o valor de desconto do item "
           "não está maior que o Total de Produtos/Serviços!",
           ui::mtWarning);
  // Called here so that the stock quantity and the ST columns are settled before the remaining
  // checks and before the row is written. It can refuse the item as well.
  BeforePostItemEntrada();
  // The occurrence report of a return must hold the material; its reason may be a weight loss.
  quebraPeso = 0;
  // For these categories the material must be on the occurrence report tied to the invoice. If it
  // appears more than once, the first row by key decides. The flag found is kept in quebraPeso,
  // which later lifts the demand for boxes.
  if (cat.boletim == 1) {
    auto bo = Base().Prepare(
        "SELECT /*PRG #1754*/ NVL(MD.QUEBRA_PESO, 0) FROM TALVO_VEN.BOLETIM_OCORRENCIA_DEV B"
        "  JOIN TALVO_VEN.BOLETIM_OCORRENCIA_DEV_ITEM BI ON BI.ID_BOLETIM_OCORRENCIA_DEV = B.ID_BOLETIM_OCORRENCIA_DEV"
        "  JOIN TALVO_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = BI.SEQUENCIAL_PRODUTO"
        "  LEFT JOIN TALVO_VEN.MOTIVO_DEVOLUCAO_VENDA MD ON MD.CODIGO_MOTIVO_DEVOLUCAO_VENDA = B.CODIGO_MOTIVO_DEVOLUCAO_VENDA"
        " WHERE B.SEQUENCIAL_NOTA_ENTRADA = :N AND P.CODIGO_MATERIAL = :M ORDER BY BI.ID_BOLETIM_OCORRENCIA_DEV_ITEM");
    bo.BindAll({{"N", n.FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value()}, {"M", ds.FieldByName("CODIGO_MATERIAL").Value()}});
    if (!bo.Step()) Recusa("O Material deverá pertencer ao Boletim de Ocorrência selecionado! ", ui::mtError);
    quebraPeso = static_cast<int>(Num(bo.Column(0)));
  }
  // CIAP: the original value follows the base under asset control.
  if (Num(ds, "GERAR_CIAP_BEM") != 1) {
    Poe(ds, "VALOR_ORIGINAL_CIAP_BEM", db::Value(0));
  } else if (tela && tela->controle_patrimonial == 1) {
    const std::string operacao = tela->vOperacaoControlePatrimonial;
    if (operacao == "A" || operacao == "R") {
      Poe(ds, "VALOR_ORIGINAL_CIAP_BEM", ds.FieldByName("VALOR_BASE_CIAP_BEM").Value());
    } else if (operacao == "T") {
      if (Num(ds, "VALOR_ORIGINAL_CIAP_BEM") == 0) Recusa("Por Favor Informe o Valor Original do CIAP!", ui::mtError);
      // With fewer than 48 instalments the base must be below the original value: 36 instalments
      // with a base of 900 and an original of 1,200 pass, while 1,200 against 1,200 is refused.
      // From 48 instalments on the two may be equal.
      if (Num(ds, "NUMERO_PARCELA_CIAP_BEM") < 48 && Num(ds, "VALOR_BASE_CIAP_BEM") >= Num(ds, "VALOR_ORIGINAL_CIAP_BEM")) {
        if (compras::ImportacaoAutomaticaMultiCTe()) throw std::runtime_error(kMultiCTe);
        ui::MessageDlg("O Valor Original do CIAP tem que ser maior que o Valor Base do Ciap, pois a Quantidade de "
                       "Parcelas é menor que 48. Por Favor Verifique!",
                       ui::mtError, ui::mbOK);
        Poe(ds, "VALOR_ORIGINAL_CIAP_BEM", db::Value(0));
        ui::Abort();
      }
    }
  }
  if (Num(ds, "IMPRIME_OBS_LIVROS") == 1) {
    for (const char* c : {"IMPRIME_OBS_CST_ICMS_NOTA", "IMPRIME_OBS_ALIQUOTA_ICMS", "IMPRIME_OBS_ALIQUOTA_REDUCAO",
                          "IMPRIME_OBS_BASE_CALCULO_ICMS", "IMPRIME_OBS_VALOR_ICMS"})
      if (ds.FieldByName(c).IsNull())
        Recusa("Após marcar a opção \"Imprime na OBS. dos Livros\" é obrigatório preencher os campos referente ao ICMS "
               "da nota do fornecedor!",
               ui::mtError, false);
  }
  // Boxes or pieces, unless the return's reason is a weight loss.
  if (quebraPeso == 0 && cat.caixas == 1) {
    // The demand holds by default. With vInformarQtdeAuxMovEstoque at 1 it holds only if a product
    // of the report was ordered with shipping mode 'L'.
    bool aplica = true;
    if (vInformarQtdeAuxMovEstoque == 1)
      aplica = Num(Base().QueryValue(
                   "SELECT /*PRG #1754*/ COUNT(*) FROM TALVO_VEN.BOLETIM_OCORRENCIA_DEV B"
                   "  JOIN TALVO_VEN.BOLETIM_OCORRENCIA_DEV_ITEM BI ON BI.ID_BOLETIM_OCORRENCIA_DEV = B.ID_BOLETIM_OCORRENCIA_DEV"
                   "  JOIN TALVO_VEN.ITEM_PEDIDO IP ON IP.SEQUENCIAL_PEDIDO = B.SEQUENCIAL_PEDIDO"
                   "                               AND IP.SEQUENCIAL_PRODUTO = BI.SEQUENCIAL_PRODUTO"
                   " WHERE B.SEQUENCIAL_NOTA_ENTRADA = :N AND IP.MODO_EMBARQUE = 'L'",
                   {{"N", n.FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value()}})) > 0;
    if (aplica && Num(ds, "QUANTIDADE_CAIXA") <= 0)
      Recusa(cat.boletim == 1 ? "Não é permitido informar \"Quantidade Caixas / Peças\" igual a zero se o Motivo da "
                                "Devolução informado neste Item do B.O. não estiver configurado como Quebra de Peso! "
                              : "A quantidade de \"Quantidade Caixas / Peças\" deve ser maior que zero!",
             ui::mtError, false);
  }
  const std::string almoxarifado =
      ValidaAlmoxarifado(Num(ds, "CODIGO_MATERIAL"), Num(n, "CODIGO_EMPRESA"), Num(ds, "CODIGO_ALMOXARIFADO"));
  // ValidaAlmoxarifado has already told the clerk why, and an empty result is its sign of refusal.
  // An accepted warehouse without a name comes back as a blank, so it is not mistaken for one.
  if (almoxarifado.empty()) ui::Abort();
  Poe(ds, "NOME_ALMOXARIFADO", db::Value(almoxarifado));
  if (tela && (tela->rgTipoIntermediador->ItemIndex() == 1 || tela->rgTipoIntermediador->ItemIndex() == 2) &&
      ds.FieldByName("IMPORT_ID_ENTIDADE_INTER").IsNull())
    Recusa("Campo Intermediador não informado.(Aba Importação / Intermediador) \rPor favor, verifique!", ui::mtWarning,
           false, tela->DBIntermediador);
  if (cat.retornoRemessa == 1 && Num(ds, "SEQUENCIAL_NOTA_SAIDA") == 0)
    Recusa("Operação não permitida! A Categoria Nota Entrada está configurada para Realizar apontamento de Retorno por "
           "Nota de Remessa, portanto, torna-se obrigatório o preenchimento da Nota Remessa!",
           ui::mtError, false, tela ? tela->edtNotaRemessa : nullptr);
  // In other categories the link to a remittance invoice is cleared, so one left from an earlier
  // category is not stored.
  if (cat.retornoRemessa != 1) Poe(ds, "SEQUENCIAL_NOTA_SAIDA", db::Value());
  // A new CFOP gives its ST/DIEF operation unless that was changed with it.
  const db::Field& cfopCampo = ds.FieldByName("CODIGO_NATUREZA_OPERACAO");
  const db::Field& stDief = ds.FieldByName("OPERACAO_ST_DIEF");
  // In a new item any filled field counts as changed. In an edited one the number and the text are
  // both compared with the old value, because codes that differ only in their text could read as
  // the same number.
  const auto mudou = [&](const db::Field& f) {
    return ds.State() == db::DataSetState::Insert ? !f.IsNull() : Num(f) != Num(f.OldValue()) ||
                                                                     Texto(ds, f.FieldName().c_str()) !=
                                                                         (f.OldValue().IsNull() ? std::string()
                                                                                                : f.OldValue().AsString());
  };
  // On an insert the operation is always derived from the CFOP. On an edit an operation the clerk
  // changed together with the CFOP is kept.
  if (mudou(cfopCampo) && !(ds.State() == db::DataSetState::Edit && mudou(stDief))) {
    db::Value operacao;
    // The operation depends on whether there is ST, so the charged and the withheld value are
    // added: 0 and 35 count as 35.
    OperacaoStDief("'DE','FE'", operacao, Num(ds, "VALOR_ICMS_ST") + Num(ds, "VALOR_ICMS_ST_RETIDO"), cfop);
    Poe(ds, "OPERACAO_ST_DIEF", operacao);
  }
  if (!Texto(ds, "CODIGO_SITUACAO_TRIBUTARIA").empty()) {
    auto sit = Base().Prepare("SELECT /*PRG #1754*/ NVL(CODIGO_TIPO_REDUCAO, 0) FROM TALVO_FIS.SITUACAO_TRIBUTARIA"
                              " WHERE CODIGO_SITUACAO_TRIBUTARIA = :S");
    sit.BindAll({{"S", ds.FieldByName("CODIGO_SITUACAO_TRIBUTARIA").Value()}});
    if (!sit.Step()) Recusa("Código Situação Tributária ICMS inválido!", ui::mtError);
    // A situation with a reduction type needs its percentage. REDUCAO_ICMS of 0 and an empty one
    // are refused alike, since Num reads both as 0.
    if (Num(sit.Column(0)) > 0 && Num(ds, "REDUCAO_ICMS") == 0)
      Recusa("Atenção! Para CST de ICMS que utilize Redução da Base de Cálculo, é necessário informar a Aliquota de "
             "Redução.",
             ui::mtError, true, tela ? tela->DBEdit16 : nullptr);
  }
  // This check concerns items that do have a rate differential; with a differential of 0 the
  // internal rate may stay empty even under form "D".
  if (Texto(n, "FORMA_CALCULO_DIFAL") == "D" && Num(ds, "DIFERENCIAL_ALIQUOTA") > 0 && Num(ds, "ALIQUOTA_ICMS_INTERNO") <= 0)
    Recusa("Atenção! Para Forma de Base Calculo Dupla é necessário Informar a Aliquota Interna referente ao Diferencial "
           "de Alíquota.",
           ui::mtError, true, tela ? tela->DBEdit37 : nullptr);
}

// Settles the values derived from others just before the row is written: stock quantity, brand ID,
// the ST columns and COFINS. It works on Q_Item_Entrada itself, and its refusals also end the post
// by exception.
void TF_Nota_Entrada_Detalhe_Novo::BeforePostItemEntrada() {
  db::DataSet& ds = Q_Item_Entrada;
  if (!MainTable) return;
  auto* tela = F_Nota_Entrada_Detalhe_Item_Novo;
  // The stock quantity in the material's unit; without a conversion, the purchase quantity.
  const double convertida = Num(Base().QueryValue(
      "SELECT TALVO_MAT.PKG_CONTA_CORRENTE_ESTOQUE.QUANTIDADE_CONVERTIDA(:MATERIAL, :QUANTIDADE, :UNIDADE) QTDE FROM DUAL",
      {{"MATERIAL", ds.FieldByName("CODIGO_MATERIAL").Value()}, {"QUANTIDADE", ds.FieldByName("QUANTIDADE_UND").Value()},
       {"UNIDADE", ds.FieldByName("UNIDADE_ENTRADA").Value()}}));
  // The package's result is used when it is positive. If 10 boxes convert to 120 units, 120 is
  // stored; with a result of 0 or none, the 10 of QUANTIDADE_CONVERSAO are.
  Poe(ds, "QUANTIDADE", convertida > 0 ? db::Value(convertida) : ds.FieldByName("QUANTIDADE_CONVERSAO").Value());
  // An item's batches add up to its quantity.
  if (Texto(ds, "UTILIZA_LOTE_VALIDADE") == "S" && ds.State() == db::DataSetState::Edit && !(tela && tela->ClickAdiciona)) {
    // Checked on an edited item only. A new item has no batches stored yet, and the sum would be 0
    // against its quantity.
    const double lotes = Num(Base().QueryValue(
        // In the material's stock unit, as the item screen's batch total.
        "SELECT /*PRG #1754*/ NVL(SUM(CASE WHEN SEQUENCIAL_PRODUTO IS NULL THEN QUANTIDADE ELSE"
        " TALVO_VEN.PKG_CONTA_CORRENTE_PRODUTO.QUANTIDADE_CONVERTIDA(SEQUENCIAL_PRODUTO, QUANTIDADE) END), 0)"
        "  FROM TALVO_MAT.LOTE_VALIDADE WHERE SEQUENCIAL_ITEM_ENTRADA = :I",
        {{"I", ds.FieldByName("SEQUENCIAL_ITEM_ENTRADA").Value()}}));
    // The tolerance absorbs floating-point residue: 0.1 + 0.2 against 0.3 differs by far less than
    // 1e-9 and passes, while a real difference of 0.001 does not.
    if (std::fabs(lotes - Num(ds, "QUANTIDADE_UND")) > 1e-9) {
      if (!compras::ImportacaoAutomaticaMultiCTe()) {
        ui::MessageDlg("Quantidade da Nota divergente da Quantidade do Lote!", ui::mtError, ui::mbOK);
        ui::Abort();
      }
      // In the batch import the difference is written to the importer's log and the item goes on;
      // there is no Abort on this path.
      if (F_Nota_Entrada_Novo && F_Nota_Entrada_Novo->Q_MultiCTE.Active())
        F_Nota_Entrada_Novo->GravaLogErroMultiCTE(Num(F_Nota_Entrada_Novo->Q_MultiCTE, "PROTOCOLO_INTEGRACAO"), kMultiCTe);
    }
  }
  // The clerk types the brand's code, but the item stores its ID, so the ID is looked up again at
  // each post.
  if (!Texto(ds, "CODIGO_MARCA_BEM").empty())
    Poe(ds, "ID_MARCA_BEM", BuscaCampo("TALVO_FIS.MARCA_BEM", "ID_MARCA_BEM", "CODIGO_MARCA_BEM",
                                       ds.FieldByName("CODIGO_MARCA_BEM").Value()));
  if (tela && tela->controle_patrimonial == 1 && Num(ds, "GERAR_CIAP_BEM") == 0) Poe(ds, "VALOR_BASE_CIAP_BEM", db::Value(0));
  // ICMS ST: an ST situation names its base, rate and value; any other keeps only a withheld ST.
  const Categoria cat = LeCategoria(MainTable->FieldByName("SEQUENCIAL_CATEGORIA_ENTRADA").Value());
  // Categories that reimburse ST skip this whole block, so their ST columns are stored as typed.
  if (cat.ressarcimentoSt == 0) {
    const double st = Num(Base().QueryValue("SELECT /*PRG #1754*/ NVL(SUBSTITUICAO_TRIBUTARIA, 0) FROM"
                                            " TALVO_FIS.SITUACAO_TRIBUTARIA WHERE CODIGO_SITUACAO_TRIBUTARIA = :S",
                                            {{"S", ds.FieldByName("CODIGO_SITUACAO_TRIBUTARIA").Value()}}));
    // Brings up the ST page before setting the focus, because a control on a hidden page cannot
    // receive it. Without the item screen it does nothing.
    const auto aba = [&](ui::Control* foco) {
      if (!tela) return;
      tela->PageControl4->SetActivePage(tela->TSICMSST);
      if (foco && foco->CanFocus()) foco->SetFocus();
    };
    if (st == 1) {
      const struct {
        const char* campo;
        const char* texto;
        ui::Control* foco;
      } exigidos[] = {{"BASE_CALCULO_ICMS_ST", "Informe Base Calculo ICMS ST ", tela ? tela->DBEdit_BaseIcmsSt : nullptr},
                      {"ALIQUOTA_ICMS_ST", "Informe Aliquota ICMS ST ",
                       tela ? tela->DbEdtAliquotaAproveitamentoICMSST : nullptr},
                      {"VALOR_ICMS_ST", "Informe Valor ICMS ST ", tela ? tela->DBEdit_ValorIcmsSt : nullptr}};
      // The first of the three that is 0 or empty stops the post: a base of 500 with a rate of 18
      // and no value ends at the third message.
      for (const auto& e : exigidos)
        if (Num(ds, e.campo) == 0) {
          ui::MessageDlg(e.texto, ui::mtError, ui::mbOK);
          aba(e.foco);
          ui::Abort();
        }
      // Charged and withheld ST exclude each other, so the format, base and rates of the withheld
      // form are cleared once the charged form is complete.
      Poe(ds, "FORMATO_ICMS_ST_RETIDO", db::Value());
      for (const char* c : {"BASE_CALCULO_ICMS_ST_RETIDO", "ALIQUOTA_ICMS_ST_RETIDO", "ALIQUOTA_RED_ICMS_ST_RETIDO"})
        Poe(ds, c, db::Value(0));
    } else {
      for (const char* c : {"BASE_CALCULO_ICMS_ST", "ALIQUOTA_ICMS_ST", "ALIQUOTA_REDUCAO_ICMS_ST"}) Poe(ds, c, db::Value(0));
      const double formato = Num(ds, "FORMATO_ICMS_ST_RETIDO");
      // Format 2 keeps no charged value: a VALOR_ICMS_ST of 50 becomes 0 before the tests below,
      // which then look at the withheld columns instead.
      if (formato == 2 || ds.FieldByName("VALOR_ICMS_ST").IsNull()) Poe(ds, "VALOR_ICMS_ST", db::Value(0));
      const char* erro = nullptr;
      // Three cases, the first that applies being reported. A value of 50 with no format is
      // refused; format 2 needs a withheld base and rate; formats 1 and 2 both need the withheld
      // value. With neither format nor ST value the item passes.
      if (Num(ds, "VALOR_ICMS_ST") > 0 && formato != 1 && formato != 2)
        erro = "Quando ICMS ST Sem Aproveitamento de Crédito e for informado o valor de ICMS ST, é Obrigatório Informar o "
               "Formato!";
      else if (formato == 2 && (Num(ds, "BASE_CALCULO_ICMS_ST_RETIDO") == 0 || Num(ds, "ALIQUOTA_ICMS_ST_RETIDO") == 0))
        erro = "Quando ICMS ST Sem Aproveitamento de Crédito e Formato ICMS/ST Apurado no Momento da Entrada no "
               "Estabecimento, é Obrigatório Informar Base de Calculo, Aliquota e Valor!";
      else if ((formato == 1 || formato == 2) && Num(ds, "VALOR_ICMS_ST_RETIDO") == 0)
        erro = "Quando ICMS ST Sem Aproveitamento de Crédito e for informado o Formato, é Obrigatório Informar o valor "
               "de ICMS ST!";
      if (erro) {
        ui::MessageDlg(erro, ui::mtError, ui::mbOK);
        aba(tela ? tela->DBLCBFormatoICMSST : nullptr);
        ui::Abort();
      }
    }
  }
  // COFINS follows the PIS situation; the rates their percentages.
  Poe(ds, "SITUACAO_TRIBUTARIA_COFINS", ds.FieldByName("SITUACAO_TRIBUTARIA_PIS").Value());
  Poe(ds, "ALIQUOTA_PIS", ds.FieldByName("ALIQUOTA_PERCENTUAL_PIS").Value());
  Poe(ds, "ALIQUOTA_COFINS", ds.FieldByName("ALIQUOTA_PERCENTUAL_COFINS").Value());
  // COFINS takes the PIS base only when no highlighted ICMS is present; otherwise the base already
  // in the item is kept.
  if (Num(ds, "VALOR_ICMS_DESTACADO_NFE") == 0) Poe(ds, "BASE_CALCULO_COFINS", ds.FieldByName("BASE_CALCULO_PIS").Value());
}

// --- what a saved item sets off ------------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Novo::GeraTributacaoItens() {
  // Rebuilds the invoice's tax lines from its stored items. It opens no transaction of its own:
  // callers run it inside theirs, after applying the item, so that the package sees the change and
  // a failure undoes both.
  if (!MainTable) return;
  const db::Value nota = MainTable->FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value();
  db::Connection& c = Base();
  // Lines of origin 'A' or without origin are removed, as the package creates them anew; leaving
  // them would double them. Lines of any other origin are kept.
  c.ExecuteWith("DELETE FROM TALVO_MAT.TRIBUTACAO_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :N AND NVL(ORIGEM, 'A') = 'A'",
            {{"N", nota}});
  c.ExecuteWith("BEGIN TALVO_MAT.PKG_TRIBUTACAO_ENTRADA.GERA_TRIBUTACAO_ITEM(:sequencial_nota); END;",
            {{"sequencial_nota", nota}});
  // The taxes tab shows the new lines, unless a line typed there is not yet written.
  if (!Q_Grid_Tributacao.UpdatesPending()) AbreTributacao();
}

void TF_Nota_Entrada_Detalhe_Novo::DepoisGravarItem(db::DataSet& ds) {
  // A mark ends here: it stays in the dataset's memory, and no tax line or total is recomputed for
  // it.
  if (soMarca_ || vSelecao || !MainTable) return;
  if (ds.FieldByName("CODIGO_MATERIAL").IsNull() || Num(ds, "VALOR_UNITARIO_ITEM") <= 0 ||
      Num(ds, "VALOR_MERCADORIA") <= 0)
    return;
  // The item, its assets (codes settled under the asset table's lock), the invoice's tax lines
  // rebuilt from it and the header's totals that follow it are written together.
  auto* tela = F_Nota_Entrada_Detalhe_Item_Novo;
  // Read before ApplyUpdates, which makes the row an ordinary stored one. GravaBensItem needs to
  // know whether the item is new.
  const bool inserido = Q_Item_Entrada.GetUpdateStatus() == db::UpdateStatus::Inserted;
  db::Database& banco = DataModule_Library->Database1;
  // Taken before the transaction's work, because AtualizaValorNota changes the header and a
  // rollback does not undo values held in the form.
  CabecalhoAntes cabecalho(*MainTable);
  // When a caller has already opened a transaction, this method joins it and leaves both Commit
  // and Rollback to that caller.
  const bool propria = !banco.InTransaction();
  if (propria) banco.StartTransaction();
  try {
    // The item goes first: its assets refer to it and the tax lines are generated from the stored
    // row. The header's totals come last, once the tax lines exist.
    Q_Item_Entrada.ApplyUpdates();
    if (tela && tela->MainTable == &Q_Item_Entrada) tela->GravaBensItem(inserido);
    GeraTributacaoItens();
    if (tela && !DBEdit8->Enabled()) tela->configurarCampoDesconto(0, 0, "S");
    AtualizaValorNota();
    if (propria) banco.Commit();
  } catch (...) {
    // The database is rolled back before the header is restored, and the exception goes on to the
    // caller, so the item screen learns that the save failed.
    if (propria && banco.InTransaction()) banco.Rollback();
    cabecalho.Restaura();
    throw;
  }
  // The pending changes are cleared only now, after everything succeeded. If a step fails, they
  // stay in the dataset and the save can be tried again.
  Q_Item_Entrada.CommitUpdates();
  if (tela && tela->MainTable == &Q_Item_Entrada) {
    tela->RelerCodigoBemInicial();
    tela->AbreSeriePlaca();  // the serials and plates of the assets just registered
  }
  if (tela) {
    const bool grade = Num(LeConfiguracao("compra_grade")) == 1;
    tela->DBEdit1->SetReadOnly(grade);
    tela->b_fornecedor->SetEnabled(!grade);
  }
  // The entry date stays open until the cost of the invoices starts being kept.
  const db::Value desde = LeConfiguracao("Data_Sistema_Custo_NE");
  const db::Field& entrada = MainTable->FieldByName("DATA_ENTRADA");
  DBDateEdit_Entrada->SetEnabled(desde.IsNull() || entrada.IsNull() || !(desde.AsFloat() > entrada.AsFloat()));
}

// --- deleting the marked items -------------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Novo::b_exclui_itemClick(ui::Component*) {
  // Deletes the marked items one by one, each with its own confirmation questions and its own
  // transaction. If a later one fails, those already deleted stay deleted.
  if (!b_exclui_item->Enabled() || !Q_Item_Entrada.Active() || Q_Item_Entrada.IsEmpty() || !MainTable) return;
  const int marcados = QuantidadeItensSelecionados();
  // For an invoice imported from XML it is all or nothing: with 5 items, 4 marks are refused and 5
  // go on to the question. No mark at all gets this message too, as it is tested first.
  if (Num(MainTable->FieldByName("IMPORTADA")) == 1 && marcados != Q_Item_Entrada.RecordCount()) {
    ui::MessageDlg("Atenção! \r\nSelecione Todos os itens para realizar a exclusão.\r\nNão é permitido excluir itens "
                   "individuais quando a Nota Fiscal for importada por XML",
                   ui::mtWarning, ui::mbOK);
    return;
  }
  if (marcados == 0) {
    ui::MessageDlg("Não há ítens selecionados!", ui::mtInformation, ui::mbOK);
    return;
  }
  if (!Pergunta("Deseja excluir todos os registros selecionados?")) return;
  Q_Item_Entrada.DisableControls();
  // Reconnects the grid however the walk ends. ExcluiItemMarcado can raise, and without this the
  // grid would stay frozen.
  struct Reabilita {
    db::Query& q;
    ~Reabilita() { q.EnableControls(); }
  } reabilita{Q_Item_Entrada};
  Q_Item_Entrada.First();
  while (!Q_Item_Entrada.Eof()) {
    if (Num(Q_Item_Entrada, "SELECIONADO") == 1) {
      // There is no Next after a deletion, as the row that follows takes the deleted one's place.
      // Going on a step here would skip it when two marked items stand side by side.
      if (!ExcluiItemMarcado()) break;  // the clerk kept it: the walk stops there
    } else {
      Q_Item_Entrada.Next();
    }
  }
}

bool TF_Nota_Entrada_Detalhe_Novo::ExcluiItemMarcado() {
  db::DataSet& ds = Q_Item_Entrada;
  // The keys are copied before the row is deleted, because the steps after ds.Delete still need
  // the invoice and the current record is then another one.
  const db::Value item = ds.FieldByName("SEQUENCIAL_ITEM_ENTRADA").Value();
  const db::Value nota = MainTable->FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value();
  db::Connection& c = Base();
  // Both questions are answered before anything goes.
  if (Num(c.QueryValue("SELECT /*PRG #1754*/ COUNT(*) FROM TALVO_MAT.LOTE_VALIDADE WHERE SEQUENCIAL_ITEM_ENTRADA = :I"
                       " AND ETIQUETA_IMPRESSA = 1",
                       {{"I", item}})) > 0 &&
      !Pergunta("Atenção!Existem etiquetas impressas para o lote de validade!Se confirmar a exclusão as etiquetas deverão "
                "ser substituídas!Deseja continuar?"))
    return false;
  if (Num(c.QueryValue("SELECT /*PRG #1754*/ COUNT(*) FROM TALVO_MAT.CONTA_CORRENTE_ESTOQUE_AJUSTE"
                       " WHERE SEQUENCIAL_NOTA_ENTRADA = :N AND CODIGO_MATERIAL = :M",
                       {{"N", nota}, {"M", ds.FieldByName("CODIGO_MATERIAL").Value()}})) > 0 &&
      !Pergunta("Atenção! Este item possui ajuste de recepção física, e caso seja excluído o ajuste será excluído "
                "também. Deseja Continuar?"))
    return false;
  auto* tela = F_Nota_Entrada_Detalhe_Item_Novo;
  // Done while the item still exists, so its key can be handed over. It applies when the header's
  // discount field is locked.
  if (tela && !DBEdit8->Enabled())
    tela->configurarCampoDesconto(Num(ds, "SEQUENCIAL_ITEM_ENTRADA"), 0, "S");
  // The item goes with every row that depends on it, or nothing goes.
  db::Database& banco = DataModule_Library->Database1;
  CabecalhoAntes cabecalho(*MainTable);
  // As in DepoisGravarItem, a transaction already open is joined, and its owner commits or rolls
  // back.
  const bool propria = !banco.InTransaction();
  if (propria) banco.StartTransaction();
  try {
    // Dependent rows are deleted before the item they point to, and the adjustments after them by
    // invoice and material. An adjustment is not tied to one item, so those of another item with
    // the same material go as well.
    for (const char* tabela : {"TALVO_MAT.ITEM_ENTRADA_ADICAO", "TALVO_MAT.ITEM_ENTRADA_BEM", "TALVO_FIS.LOCALIZACAO_BEM",
                               "TALVO_MAT.ITEM_ENTRADA_BEM_CIAP", "TALVO_MAT.LOTE_VALIDADE"})
      c.ExecuteWith(std::string("DELETE FROM ") + tabela + " WHERE SEQUENCIAL_ITEM_ENTRADA = :I", {{"I", item}});
    c.ExecuteWith("BEGIN TALVO_MAT.PKG_ITEM_ENTRADA.EXCLUIR_BEM(:I); END;", {{"I", item}});
    c.ExecuteWith("DELETE FROM TALVO_MAT.CONTA_CORRENTE_ESTOQUE_AJUSTE WHERE SEQUENCIAL_NOTA_ENTRADA = :N"
              "   AND CODIGO_MATERIAL = :M",
              {{"N", nota}, {"M", ds.FieldByName("CODIGO_MATERIAL").Value()}});
    ds.Delete();
    Q_Item_Entrada.ApplyUpdates();
    // Counted after the item was deleted, so 0 means it was the last one. The titles must go
    // before GeraTributacaoItens, because ExcluiTitulosDifal finds them through tax lines which
    // that method deletes.
    if (Num(c.QueryValue("SELECT COUNT(*) FROM TALVO_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :N", {{"N", nota}})) == 0)
      ExcluiTitulosDifal(Num(MainTable->FieldByName("CODIGO_EMPRESA")), Num(nota));
    // The tax lines and the header's totals lose the item with it, as after an item's save.
    GeraTributacaoItens();
    AtualizaValorNota();
    if (propria) banco.Commit();
  } catch (...) {
    if (propria && banco.InTransaction()) banco.Rollback();
    // Brings the deleted row back into the dataset, since the rollback kept it in the database.
    // The header's values are put back for the same reason.
    Q_Item_Entrada.CancelUpdates();
    cabecalho.Restaura();
    throw;
  }
  Q_Item_Entrada.CommitUpdates();
  // The deletion succeeded and the walk may go on. False is returned only when the clerk answered
  // No; a failure leaves by exception.
  return true;
}

void TF_Nota_Entrada_Detalhe_Novo::ExcluiTitulosDifal(double codigoEmpresa, double sequencialNotaEntrada) {
  db::Connection& c = Base();
  // MAX returns a row even when the company has no parameters, and NVL turns its empty value into
  // 0, so such a company has no titles deleted.
  if (Num(c.QueryValue("SELECT /*PRG #1754*/ NVL(MAX(GERAR_TITULO_PAGAR_DIFAL), 0) FROM TALVO_MAT.PARAMETRO_MATERIAIS"
                       " WHERE CODIGO_EMPRESA = :E",
                       {{"E", db::Value(codigoEmpresa)}})) != 1)
    return;
  // Only titles tied to a tax line of type 4 with a differential and tax type 1 are deleted; the
  // invoice's other titles stay.
  c.ExecuteWith("DELETE FROM TALVO_FIN.TITULO_PAGAR WHERE SEQUENCIAL_NOTA_ENTRADA = :N"
            "   AND SEQUENCIAL_TRIBUTACAO_ENTRADA IN (SELECT T.SEQUENCIAL_TRIBUTACAO_ENTRADA FROM TALVO_MAT.TRIBUTACAO_ENTRADA T"
            "        WHERE T.SEQUENCIAL_NOTA_ENTRADA = :N AND T.CODIGO_TIPO_TRIBUTACAO = 4"
            "          AND T.DIFERENCIAL_ALIQUOTA IS NOT NULL AND T.CODIGO_TIPO_IMPOSTO = 1)",
            {{"N", db::Value(sequencialNotaEntrada)}});
}

// --- the average unit cost of every item ---------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Novo::atualizaDadosCustoMedioUnitario() {
  // Recomputes the unit cost of the stored items one at a time. The rows are reloaded first, so
  // the figures copied from the header by the join are the stored ones.
  if (!MainTable) return;
  AbreItens();
  // Each item decides by its own situations whether its cost follows its taxes.
  const char* const kRecalcula =
      "SELECT /*PRG #1754*/ CASE WHEN SI.CODIGO_SITUACAO_IPI IS NULL OR SI.CODIGO_TIPO_TRIBUTACAO = 1 THEN 1"
      "            WHEN ST.CODIGO_SITUACAO_TRIBUTARIA IS NULL OR ST.CODIGO_TIPO_TRIBUTACAO = 1"
      "                 OR ST.SUBSTITUICAO_TRIBUTARIA = 1 THEN 1"
      "            WHEN SP.CODIGO_SITUACAO_PIS_COFINS IS NULL"
      "                 OR (SP.CODIGO_TIPO_TRIBUTACAO = 1 AND NVL(SP.TRIBUTADO_ALIQUOTA_ZERO, 0) <> 1) THEN 1"
      "            ELSE 0 END"
      "  FROM TALVO_MAT.ITEM_ENTRADA I"
      "  LEFT JOIN TALVO_FIS.SITUACAO_TRIBUTARIA_IPI SI ON SI.CODIGO_SITUACAO_IPI = I.SITUACAO_TRIBUTARIA_IPI"
      "  LEFT JOIN TALVO_FIS.SITUACAO_TRIBUTARIA ST ON ST.CODIGO_SITUACAO_TRIBUTARIA = I.CODIGO_SITUACAO_TRIBUTARIA"
      "  LEFT JOIN TALVO_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS SP ON SP.CODIGO_SITUACAO_PIS_COFINS = I.SITUACAO_TRIBUTARIA_PIS"
      " WHERE I.SEQUENCIAL_ITEM_ENTRADA = :I";
  FsolicitarBoletimOcorrencia = 0;
  auto* tela = F_Nota_Entrada_Detalhe_Item_Novo;
  Q_Item_Entrada.First();
  while (!Q_Item_Entrada.Eof()) {
    // The first matching case decides. An item whose IPI, ICMS or PIS situation is not found is
    // recomputed, as is one taxed by any of them; when none applies, the result is 0 and the item
    // is passed over.
    if (Num(Base().QueryValue(kRecalcula, {{"I", Q_Item_Entrada.FieldByName("SEQUENCIAL_ITEM_ENTRADA").Value()}})) == 1) {
      // Ties the item screen to this dataset, because the checks before post and the saving of
      // assets compare the screen's MainTable with it.
      if (tela) tela->MainTable = &Q_Item_Entrada;
      Q_Item_Entrada.Edit();
      Valor_Unitario(Q_Item_Entrada, *MainTable, solicita_boletim_ocorrencia);
      // A full post: it runs all the checks and then writes the item, tax lines and totals. An
      // item that is refused ends the walk by exception, leaving those after it unchanged.
      Q_Item_Entrada.Post();
    }
    Q_Item_Entrada.Next();
  }
}

// --- marks and search ----------------------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Novo::MarcaDesmarcaItens(int valor) {
  // Sets the mark of every row to the given value, in memory only. The posts skip the checks and
  // the writing, because vSelecao is true when BeforePost runs.
  if (!Q_Item_Entrada.Active()) return;
  Q_Item_Entrada.DisableControls();
  const int linha = Q_Item_Entrada.RecNo();
  // Undoes the walk in this order: back to the clerk's row while the grid is still disconnected
  // and vSelecao still silences AfterScroll, then the grid is reconnected, and last the flag is
  // cleared. It also runs if a post raises.
  struct Restaura {
    TF_Nota_Entrada_Detalhe_Novo& f;
    int linha;
    ~Restaura() {
      if (linha > 0) f.Q_Item_Entrada.SetRecNo(linha);
      f.Q_Item_Entrada.EnableControls();
      f.vSelecao = false;
    }
  } restaura{*this, linha};
  Q_Item_Entrada.First();
  while (!Q_Item_Entrada.Eof()) {
    Q_Item_Entrada.Edit();
    Q_Item_Entrada.FieldByName("SELECIONADO").SetAsFloat(valor);
    // Set inside the loop and after Edit, because BeforeEdit clears it for each row. Set once
    // before the loop, it would already be false at the first Post.
    vSelecao = true;
    Q_Item_Entrada.Post();
    Q_Item_Entrada.Next();
  }
}

void TF_Nota_Entrada_Detalhe_Novo::b_MarcarTodosClick(ui::Component*) { MarcaDesmarcaItens(1); }
void TF_Nota_Entrada_Detalhe_Novo::b_DesmarcarTodosClick(ui::Component*) { MarcaDesmarcaItens(0); }

int TF_Nota_Entrada_Detalhe_Novo::QuantidadeItensSelecionados() {
  if (!Q_Item_Entrada.Active()) return 0;
  int marcados = 0;
  // The count walks through all rows, so the current one is remembered and returned to; the
  // deletion question and the grid then still refer to the row the clerk was on.
  const db::Bookmark volta = Q_Item_Entrada.GetBookmark();
  for (Q_Item_Entrada.First(); !Q_Item_Entrada.Eof(); Q_Item_Entrada.Next())
    if (Num(Q_Item_Entrada, "SELECIONADO") == 1) ++marcados;
  Q_Item_Entrada.GotoBookmark(volta);
  return marcados;
}

void TF_Nota_Entrada_Detalhe_Novo::cbCampoPesqClick(ui::Component*) {
  // Text typed for one kind of search means nothing for the other, so changing the kind starts
  // with an empty box.
  edtPesq->Clear();
  if (edtPesq->CanFocus()) edtPesq->SetFocus();
}

void TF_Nota_Entrada_Detalhe_Novo::edtPesqChange(ui::Component*) {
  const std::string texto = edtPesq->Text();
  // An empty text searches for nothing and leaves the current row alone; this also covers the
  // change that Clear itself may cause.
  if (texto.empty() || !Q_Item_Entrada.Active() || !MainTable) return;
  const db::Value nota = MainTable->FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value();
  const db::LocateOptions opcoes{true, true};
  if (cbCampoPesq->Text() == "Código") {
    long long codigo = 0;
    // In a search by code anything that is not a whole number empties the box: "12a" is cleared,
    // while "12" goes on to the search.
    if (!db::TryStrToInt(texto, codigo)) {
      edtPesq->Clear();
      return;
    }
    // The code is passed as a number, to be compared with the numeric column. The invoice's key is
    // part of the search, as it is in the search by description.
    Q_Item_Entrada.Locate("SEQUENCIAL_NOTA_ENTRADA;CODIGO_MATERIAL", {nota, db::Value(static_cast<double>(codigo))}, opcoes);
  } else {
    Q_Item_Entrada.Locate("SEQUENCIAL_NOTA_ENTRADA;NOME_MATERIAL", {nota, db::Value(texto)}, opcoes);
  }
}

// Shows the history button if the current item's material is on a purchase order delivered by this
// invoice. It runs a query on each change of row, apart from the marking of all rows.
void TF_Nota_Entrada_Detalhe_Novo::AtualizaBotaoHistoricoOC() {
  // AfterScroll is wired before the button is created, hence the test for the button itself. With
  // no item or no header the button is hidden and no query runs.
  if (!b_Historico_OC || !MainTable || !Q_Item_Entrada.Active() || Q_Item_Entrada.IsEmpty()) {
    if (b_Historico_OC) b_Historico_OC->SetVisible(false);
    return;
  }
  const double compra = Num(Base().QueryValue(
      "SELECT /*PRG #1754*/ COUNT(*) FROM TALVO_MAT.V_ORDEM_COMPRA_ENTREGUE OCE"
      "  JOIN TALVO_MAT.ITEM_COMPRA IC ON IC.NUMERO_ORDEM_COMPRA = OCE.NUMERO_ORDEM_COMPRA"
      "                               AND IC.ANO_ORDEM_COMPRA = OCE.ANO_ORDEM_COMPRA"
      " WHERE OCE.SEQUENCIAL_NOTA_ENTRADA = :N AND IC.CODIGO_MATERIAL = :M",
      {{"N", MainTable->FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value()},
       {"M", Q_Item_Entrada.FieldByName("CODIGO_MATERIAL").Value()}}));
  b_Historico_OC->SetVisible(compra > 0);
}

// Asks whether at least one stored item is a product with a composition. It counts if
// ROMANEIO_COMPOSICAO is 1, or if that is 0 or empty and the product has composition rows. Items
// not yet applied to the database are not seen.
bool TF_Nota_Entrada_Detalhe_Novo::existemItensCompostos() {
  if (!MainTable) return false;
  return Num(Base().QueryValue(
             "SELECT /*PRG #1754*/ COUNT(*) FROM TALVO_MAT.ITEM_ENTRADA I"
             "  JOIN TALVO_VEN.PRODUTO P ON P.CODIGO_MATERIAL = I.CODIGO_MATERIAL"
             " WHERE I.SEQUENCIAL_NOTA_ENTRADA = :N"
             "   AND (P.ROMANEIO_COMPOSICAO = 1 OR (NVL(P.ROMANEIO_COMPOSICAO, 0) = 0 AND EXISTS"
             "        (SELECT 1 FROM TALVO_VEN.COMPOSICAO C WHERE C.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO)))",
             {{"N", MainTable->FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value()}})) > 0;
}

// Returns the warehouse's name, or an empty text after telling the clerk why it was refused: it
// does not belong to the company, does not hold the material, or is inactive for it.
std::string TF_Nota_Entrada_Detalhe_Novo::ValidaAlmoxarifado(double material, double empresa, double almoxarifado) {
  auto st = Base().Prepare(
      "SELECT /*PRG #1754*/ A.NOME, NVL(E.ATIVO, 0) ATIVO FROM TALVO_MAT.V_ALMOXARIFADO A, TALVO_MAT.ESTOQUE E"
      " WHERE E.CODIGO_ALMOXARIFADO = A.CODIGO_ALMOXARIFADO AND A.CODIGO_EMPRESA = :CODIGO_EMPRESA"
      "   AND E.CODIGO_MATERIAL = :CODIGO_MATERIAL AND A.CODIGO_ALMOXARIFADO = :CODIGO_ALMOXARIFADO");
  st.BindAll({{"CODIGO_EMPRESA", empresa}, {"CODIGO_MATERIAL", material}, {"CODIGO_ALMOXARIFADO", almoxarifado}});
  const auto texto = [](double v) { return db::FormatFloat("0", v); };
  if (!st.Step()) {
    ui::MessageDlg("ATENÇÃO: O almoxarifado " + texto(almoxarifado) + " não pertence a empresa " + texto(empresa) +
                       ", ou não pertence ao material " + texto(material) + "! Por favor, verifique! ",
                   ui::mtError, ui::mbOK);
    return {};
  }
  if (st.Column(1).AsFloat() == 0) {
    ui::MessageDlg("Operação não permitida! Almoxarifado " + texto(almoxarifado) + " desativado para o Material " +
                       texto(material) + "! Verifique o cadastro de Materiais!",
                   ui::mtError, ui::mbOK);
    return {};
  }
  // A warehouse without a name returns a blank, because the caller takes an empty text for a
  // refusal.
  return st.Column(0).IsNull() ? std::string(" ") : st.Column(0).AsString();
}

// Compares the item's cost distribution with the item's value. Most mismatches only warn and let
// the item pass; false comes only from the maintenance orders' check at the end, and it makes
// ChecaItemAntesGravar stop the post.
bool TF_Nota_Entrada_Detalhe_Novo::Verifica_RateioItem() {
  if (!MainTable || !Q_Item_Entrada.Active() || Q_Item_Entrada.IsEmpty()) return true;
  const db::DataSet& i = Q_Item_Entrada;
  const auto num = [](const db::DataSet& d, const char* c) {
    const db::Field* f = d.FindField(c);
    return f && !f->IsNull() ? f->AsFloat() : 0.0;
  };
  // The lines are found by invoice, material and warehouse, not by the item's key, so two items
  // alike in all three share one sum.
  const double soma =
      Base()
          .QueryValue("SELECT /*PRG #1754*/ NVL(SUM(VALOR), 0) FROM TALVO_MAT.OBJETO_CUSTO_ITEM_ENTRADA"
                      " WHERE SEQUENCIAL_NOTA_ENTRADA = :N AND CODIGO_MATERIAL = :M AND CODIGO_ALMOXARIFADO = :A",
                      {{"N", num(i, "SEQUENCIAL_NOTA_ENTRADA")}, {"M", num(i, "CODIGO_MATERIAL")},
                       {"A", num(i, "CODIGO_ALMOXARIFADO")}})
          .AsFloat();
  // Counted apart from the sum, because lines whose values add up to 0 must still be told from no
  // lines at all.
  const double linhas =
      Base()
          .QueryValue("SELECT COUNT(*) FROM TALVO_MAT.OBJETO_CUSTO_ITEM_ENTRADA"
                      " WHERE SEQUENCIAL_NOTA_ENTRADA = :N AND CODIGO_MATERIAL = :M AND CODIGO_ALMOXARIFADO = :A",
                      {{"N", num(i, "SEQUENCIAL_NOTA_ENTRADA")}, {"M", num(i, "CODIGO_MATERIAL")},
                       {"A", num(i, "CODIGO_ALMOXARIFADO")}})
          .AsFloat();
  double valor = num(i, "VALOR_TOTAL");
  const db::DataSet& n = *MainTable;
  // The share of the invoice's discount is taken off only when the header has a discount and a
  // value of products or services to spread it over.
  if (num(n, "DESCONTOS") > 0 && num(n, "TOTAL_PRODUTOS") + num(n, "VALOR_SERVICO") > 0) valor -= num(i, "DESCONTO_NOTA");
  valor += num(i, "VALOR_FRETE") + num(i, "DESPESAS_ACESSORIAS");
  // Withheld ST is added only when no ST is charged. A total of 1,000 less a discount of 50, plus
  // freight of 30, expenses of 20 and withheld ST of 15, must be matched by lines adding up to
  // 1,015.
  if (num(i, "VALOR_ICMS_ST") <= 0) valor += num(i, "VALOR_ICMS_ST_RETIDO");
  // The amounts are compared as texts of two decimals, the ones the message shows. So 100.001 and
  // 100.00 agree, and the clerk never sees two equal figures reported as different.
  const std::string textoSoma = db::FormatFloat("##,###,###,##0.00", soma);
  const std::string textoValor = db::FormatFloat("##,###,###,##0.00", valor);
  const auto avisa = [&] {
    ui::MessageDlg("O total do rateio custo ( " + textoSoma + " ) não confere com o \r\nvalor da nota ( " + textoValor +
                       " ) !",
                   ui::mtWarning, ui::mbOK);
  };
  // An item of no value only warns, and only when it has lines.
  if (num(i, "VALOR_MERCADORIA") == 0) {
    // Without lines an item of no value passes in silence, since there is nothing to distribute.
    if (linhas > 0 && textoSoma != textoValor) avisa();
    return true;
  }
  // A mismatch of values only warns: the clerk may distribute the rest later.
  if (textoSoma != textoValor) {
    avisa();
    return true;
  }
  // The maintenance orders' units on the lines must be the item's, when the category asks for them.
  const double ordens = Num(Base().QueryValue(
      "SELECT /*PRG #1754*/ NVL(SUM(NVL(QUANTIDADE_OS_MANUTENCAO, 0)), 0) FROM TALVO_MAT.OBJETO_CUSTO_ITEM_ENTRADA"
      " WHERE SEQUENCIAL_NOTA_ENTRADA = :N AND CODIGO_MATERIAL = :M AND CODIGO_ALMOXARIFADO = :A",
      {{"N", num(i, "SEQUENCIAL_NOTA_ENTRADA")}, {"M", num(i, "CODIGO_MATERIAL")}, {"A", num(i, "CODIGO_ALMOXARIFADO")}}));
  // Reached only when the values agree. The quantities are enforced if the header has
  // EXIGE_OS_MNT_APLICACAO_DIRETA at 1 and SITUACAO is not "F": with 10 units on the item and 8 on
  // the orders the item is then refused, otherwise it passes.
  if (std::fabs(num(i, "QUANTIDADE_CONVERSAO") - ordens) < 1e-9 || num(n, "EXIGE_OS_MNT_APLICACAO_DIRETA") != 1 ||
      Texto(n, "SITUACAO") == "F")
    return true;
  ui::MessageDlg("A quantidade ( " + db::FormatFloat("0.####", ordens) +
                     " ) da ordem de serviço na distribuição não confere com a \nquantidade do item ( " +
                     db::FormatFloat("0.####", num(i, "QUANTIDADE_CONVERSAO")) + " ) ! Por Favor verifique!",
                 ui::mtError, ui::mbOK);
  return false;
}
