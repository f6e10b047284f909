// The header form's items: the item dataset Q_Item_Entrada with its update statements, the items
// grid of the items tab and its buttons, which open the item screen on that dataset, and the checks
// the item screen asks of the header (the warehouse of a material, the item's cost distribution).
#include <cmath>

#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "platform/db/Connection.h"
#include "platform/db/FormatFloat.h"
#include "platform/ui/FieldDataLink.h"
#include "platform/ui/Messages.h"
#include "purchases/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "purchases/U_Nota_Entrada_Detalhe_Novo.h"

namespace {

db::Connection& Base() { return *DataModule_Library->Database1.Handle(); }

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
    "CODIGO_TIPO_SERVICO", "LIBERA_RETENCAO_PRINCIPAL", "LIBERA_RETENCAO_ADICIONAL", "APLICACAO_DIRETA",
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

std::string Expressao(const std::string& c, bool insere) {
  if (c == "ALIQUOTA_ICMS_NFE") return "NVL(:ICMS, 0)";
  if (c == "ALIQUOTA_IPI_NFE") return "NVL(:IPI, 0)";
  if (c == "SITUACAO_TRIBUTARIA_ICMS") return insere ? ":CODIGO_SITUACAO_TRIBUTARIA" : "SITUACAO_TRIBUTARIA_ICMS";
  for (const char* z : kZeroQuandoVazio)
    if (c == z) return "NVL(:" + c + ", 0)";
  return ":" + c;
}

}  // namespace

const char* const TF_Nota_Entrada_Detalhe_Novo::kSqlItemEntrada =
    "SELECT /*PRG #1754*/ I.*, 0 SELECIONADO, NVL(M.NOME, M.DESCRICAO) NOME_MATERIAL,"
    "       M.CODIGO_UNIDADE_MEDIDA UNIDADE_ESTOQUE, M.UTILIZA_LOTE_VALIDADE, A.DESCRICAO NOME_ALMOXARIFADO,"
    "       N.CODIGO_EMPRESA, N.TOTAL_PRODUTOS TOTAL_PRODUTOS_NOTA, N.DESCONTOS DESCONTOS_NOTA,"
    "       N.DESPESAS_ACESSORIAS DESPESAS_ACESSORIAS_NOTA, N.FRETE FRETE_NOTA, N.CODIGO_FORNECEDOR,"
    "       ST.DESCRICAO DESCRICAO_SITUACAO_TRIBUTARIA, SI.DESCRICAO DESCRICAO_SITUACAO_IPI,"
    "       NO.DESCRICAO DESCRICAO_NATUREZA_OPERACAO, SP.DESCRICAO DESCRICAO_SITUACAO_PIS_COFINS,"
    "       NVL(SP.POSSUI_EXCECAO_BASE_PIS_COFINS, 0) POSSUI_EXCECAO_BASE_PIS_COFINS,"
    "       NVL(SP.DEDUZ_ICMS_BASE_PIS, 0) DEDUZ_ICMS_BASE_PIS, NVL(SP.DEDUZ_ICMS_BASE_COFINS, 0) DEDUZ_ICMS_BASE_COFINS,"
    "       NVL(SP.DEDUZ_FECP_BASE_PIS, 0) DEDUZ_FECP_BASE_PIS, NVL(SP.DEDUZ_FECP_BASE_COFINS, 0) DEDUZ_FECP_BASE_COFINS,"
    "       UM.DESCRICAO DESC_UNIDADE_ENTRADA, NS.NOTA_SAIDA NOTA_REMESSA,"
    "       CASE WHEN I.DIFERENCIAL_ALIQUOTA > 0 AND I.ALIQUOTA_ESTADO_ORIGEM IS NULL AND I.ALIQUOTA_ICMS_INTERNO > 0"
    "            THEN I.ALIQUOTA_ICMS_INTERNO - I.DIFERENCIAL_ALIQUOTA END ALIQUOTAESTADOORIGEM"
    "  FROM TALVO_MAT.ITEM_ENTRADA I"
    "  JOIN TALVO_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA = I.SEQUENCIAL_NOTA_ENTRADA"
    "  JOIN TALVO_MAT.MATERIAL M ON M.CODIGO_MATERIAL = I.CODIGO_MATERIAL"
    "  JOIN TALVO_MAT.ALMOXARIFADO A ON A.ID_ALMOXARIFADO = I.CODIGO_ALMOXARIFADO"
    "  LEFT JOIN TALVO_FIS.SITUACAO_TRIBUTARIA ST ON ST.CODIGO_SITUACAO_TRIBUTARIA = I.CODIGO_SITUACAO_TRIBUTARIA"
    "  LEFT JOIN TALVO_FIS.SITUACAO_TRIBUTARIA_IPI SI ON SI.CODIGO_SITUACAO_IPI = I.SITUACAO_TRIBUTARIA_IPI"
    "  LEFT JOIN TALVO_MAT.NATUREZA_OPERACAO NO ON NO.CODIGO_NATUREZA_OPERACAO = I.CODIGO_NATUREZA_OPERACAO"
    "  LEFT JOIN TALVO_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS SP ON SP.CODIGO_SITUACAO_PIS_COFINS = I.SITUACAO_TRIBUTARIA_PIS"
    "  LEFT JOIN TALVO_MAT.UNIDADE_MEDIDA UM ON UM.CODIGO_UNIDADE_MEDIDA = I.CODIGO_UNIDADE_MEDIDA"
    "  LEFT JOIN TALVO_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA"
    " WHERE I.SEQUENCIAL_NOTA_ENTRADA = :sequencial_nota_entrada"
    "   AND I.CODIGO_ALMOXARIFADO > 0 AND I.CODIGO_MATERIAL > 0 AND I.SEQUENCIAL_NOTA_ENTRADA > 0"
    " ORDER BY I.SEQUENCIAL_ITEM_ENTRADA";

void TF_Nota_Entrada_Detalhe_Novo::CriaItens() {
  Q_Item_Entrada.SetDatabase(&DataModule_Library->Database1);
  Q_Item_Entrada.Name = "Q_Item_Entrada";
  Q_Item_Entrada.SQL().SetText(kSqlItemEntrada);
  std::string colunas = "SEQUENCIAL_ITEM_ENTRADA", valores = ":SEQUENCIAL_ITEM_ENTRADA", sets;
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
  Q_Item_Entrada.SetCachedUpdates(true);
  Q_Item_Entrada.SetUpdateObject(&Upd_Item_Entrada);
  DS_Item_Entrada.SetDataSet(&Q_Item_Entrada);
  // A new item: its key, its invoice and the invoice's figures the item's computations read.
  Q_Item_Entrada.AfterInsert = [this](db::DataSet& ds) {
    ds.FieldByName("SEQUENCIAL_ITEM_ENTRADA").SetAsFloat(ProximaSequencia("TALVO_MAT.SQ_ITEM_ENTRADA"));
    if (!MainTable) return;
    for (const char* c : {"SEQUENCIAL_NOTA_ENTRADA", "CODIGO_EMPRESA", "CODIGO_FORNECEDOR"})
      ds.FieldByName(c).SetValue(MainTable->FieldByName(c).Value());
    ds.FieldByName("TOTAL_PRODUTOS_NOTA").SetValue(MainTable->FieldByName("TOTAL_PRODUTOS").Value());
    ds.FieldByName("DESCONTOS_NOTA").SetValue(MainTable->FieldByName("DESCONTOS").Value());
    ds.FieldByName("DESPESAS_ACESSORIAS_NOTA").SetValue(MainTable->FieldByName("DESPESAS_ACESSORIAS").Value());
    ds.FieldByName("UTILIZACAO").SetAsString("C");
    for (const char* c : {"CREDITA_ICMS", "CREDITA_IPI", "CREDITA_PIS", "CREDITA_COFINS", "CREDITA_ICMS_ST",
                          "CREDITA_DIFERENCIAL_ALIQUOTA", "APLICACAO_DIRETA"})
      ds.FieldByName(c).SetAsFloat(0);
  };
  // Every item names its material and a warehouse of the company stocking it.
  Q_Item_Entrada.BeforePost = [this](db::DataSet& ds) {
    if (ds.FieldByName("CODIGO_MATERIAL").IsNull() || ds.FieldByName("CODIGO_MATERIAL").AsFloat() <= 0) {
      ui::MessageDlg("Informe o material do item!", ui::mtError, ui::mbOK);
      ui::Abort();
    }
    const double almoxarifado = ds.FieldByName("CODIGO_ALMOXARIFADO").IsNull() ? 0 : ds.FieldByName("CODIGO_ALMOXARIFADO").AsFloat();
    if (almoxarifado <= 0) {
      ui::MessageDlg("Informe o almoxarifado do item!", ui::mtError, ui::mbOK);
      ui::Abort();
    }
    const double empresa = ds.FieldByName("CODIGO_EMPRESA").IsNull() && MainTable
                               ? MainTable->FieldByName("CODIGO_EMPRESA").AsFloat()
                               : ds.FieldByName("CODIGO_EMPRESA").AsFloat();
    const std::string nome = ValidaAlmoxarifado(ds.FieldByName("CODIGO_MATERIAL").AsFloat(), empresa, almoxarifado);
    if (nome.empty()) ui::Abort();
    ds.FieldByName("NOME_ALMOXARIFADO").SetAsString(nome);
  };

  // The invoice's discount without a deleted item's own.
  Q_Item_Entrada.BeforeDelete = [this](db::DataSet& ds) {
    const db::Field& desconto = ds.FieldByName("VALOR_DESCONTO_ITEM");
    if (!DBEdit8->Enabled())
      F_Nota_Entrada_Detalhe_Item_Novo->configurarCampoDesconto(0, desconto.IsNull() ? 0 : -desconto.AsFloat(), "S");
  };

  pnlItens = new ui::Panel(this, "pnlItens", TabSheetItens);
  pnlItens->SetAlign(ui::Align::Right);
  pnlItens->SetWidth(130);
  const struct {
    ui::Button** b;
    const char* nome;
    const char* texto;
    void (TF_Nota_Entrada_Detalhe_Novo::*h)(ui::Component*);
  } botoes[] = {{&b_add_item, "b_add_item", "Adiciona registro ", &TF_Nota_Entrada_Detalhe_Novo::b_add_itemClick},
                {&b_modifica_item, "b_modifica_item", "Modifica registro ", &TF_Nota_Entrada_Detalhe_Novo::b_modifica_itemClick},
                {&b_exclui_item, "b_exclui_item", "Exclui registro ", &TF_Nota_Entrada_Detalhe_Novo::b_exclui_itemClick}};
  int y = 8;
  for (const auto& b : botoes) {
    *b.b = new ui::Button(this, b.nome, pnlItens);
    (*b.b)->SetCaption(b.texto);
    (*b.b)->SetHint(b.texto);
    (*b.b)->SetBounds(8, y, 114, 26);
    (*b.b)->OnClick = ui::Handler(this, b.h);
    y += 32;
  }
  grd_Itens = new ui::DBGrid(this, "grd_Itens", TabSheetItens->Widget());
  grd_Itens->SetAlign(ui::Align::Client);
  const struct {
    const char* campo;
    const char* titulo;
    int largura;
  } colunasGrade[] = {{"CODIGO_MATERIAL", "Material", 70},        {"NOME_MATERIAL", "Descrição", 260},
                      {"CODIGO_ALMOXARIFADO", "Almox.", 55},      {"QUANTIDADE_CONVERSAO", "Qtde Compra", 90},
                      {"CODIGO_UNIDADE_MEDIDA", "Unid.", 50},     {"VALOR_UNITARIO_ITEM", "Valor Unitário", 100},
                      {"VALOR_MERCADORIA", "Valor Mercadoria", 110}, {"CODIGO_NATUREZA_OPERACAO", "CFOP", 60},
                      {"CODIGO_SITUACAO_TRIBUTARIA", "CST", 45},  {"VALOR_ICMS_NFE", "ICMS", 90},
                      {"VALOR_IPI", "IPI", 80},                   {"VALOR_UNITARIO", "Custo Médio", 100}};
  for (const auto& k : colunasGrade) {
    auto* c = new ui::GridColumn(this, std::string("grd_Itens") + k.campo, grd_Itens, k.campo);
    c->SetCaption(k.titulo);
    c->SetWidth(k.largura);
  }
  grd_Itens->SetDataSource(&DS_Item_Entrada);
  grd_Itens->OnDblClick = [this](ui::Component*) {
    if (b_modifica_item->Enabled()) b_modifica_item->Click();
  };
  F_Nota_Entrada_Detalhe_Item_Novo = ui::Form::Create<TF_Nota_Entrada_Detalhe_Item_Novo>(nullptr);
  F_Nota_Entrada_Detalhe_Item_Novo->Cabecalho = this;
  F_Nota_Entrada_Detalhe_Item_Novo->Liga(&DS_Item_Entrada);
}

void TF_Nota_Entrada_Detalhe_Novo::AbreItens() {
  Q_Item_Entrada.Close();
  Q_Item_Entrada.ParamByName("sequencial_nota_entrada")
      .SetValue(MainTable ? MainTable->FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value() : db::Value());
  Q_Item_Entrada.Open();
  FormatosItemEntrada();
}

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
    Q_Item_Entrada.First();
    caixas->DisplayFormat = composicao && !composicao->IsNull() && composicao->AsFloat() != 0 ? ",0.00" : ",0";
  }
}

void TF_Nota_Entrada_Detalhe_Novo::b_add_itemClick(ui::Component*) {
  if (!MainTable || !b_add_item->Enabled()) return;
  // The invoice is stored before an item points at it.
  if (MainTable->State() != db::DataSetState::Edit && MainTable->State() != db::DataSetState::Insert) MainTable->Edit();
  Grava();
  MainTable->Edit();
  AbreItens();
  F_Nota_Entrada_Detalhe_Item_Novo->NovoRegistro(Q_Item_Entrada);
  // The invoice's discount follows the items' once they carry their own.
  if (!DBEdit8->Enabled()) F_Nota_Entrada_Detalhe_Item_Novo->configurarCampoDesconto(0, 0, "S");
  AbreItens();
}

void TF_Nota_Entrada_Detalhe_Novo::b_modifica_itemClick(ui::Component*) {
  if (!MainTable || !b_modifica_item->Enabled() || Q_Item_Entrada.IsEmpty()) return;
  auto* item = F_Nota_Entrada_Detalhe_Item_Novo;
  item->b_almoxarifado->SetEnabled(true);
  item->DBEdit11->SetEnabled(true);
  Q_Item_Entrada.FieldByName("CODIGO_MATERIAL").ReadOnly = true;
  item->b_fornecedor->SetEnabled(false);
  item->AlteraRegistro(Q_Item_Entrada);
  Q_Item_Entrada.FieldByName("CODIGO_MATERIAL").ReadOnly = false;
  if (!DBEdit8->Enabled()) item->configurarCampoDesconto(0, 0, "S");
  AbreItens();
}

void TF_Nota_Entrada_Detalhe_Novo::b_exclui_itemClick(ui::Component*) {
  if (!b_exclui_item->Enabled() || Q_Item_Entrada.IsEmpty()) return;
  F_Nota_Entrada_Detalhe_Item_Novo->ExcluiRegistro(Q_Item_Entrada);
  AbreItens();
}

std::string TF_Nota_Entrada_Detalhe_Novo::ValidaAlmoxarifado(double material, double empresa, double almoxarifado) {
  auto st = Base().Prepare(
      "SELECT /*PRG #1754*/ A.DESCRICAO, NVL(E.ATIVO, 0) ATIVO FROM TALVO_MAT.V_ALMOXARIFADO A, TALVO_MAT.ESTOQUE E"
      " WHERE E.CODIGO_ALMOXARIFADO = A.ID_ALMOXARIFADO AND A.CODIGO_EMPRESA = :CODIGO_EMPRESA"
      "   AND E.CODIGO_MATERIAL = :CODIGO_MATERIAL AND A.ID_ALMOXARIFADO = :CODIGO_ALMOXARIFADO");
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
  return st.Column(0).IsNull() ? std::string(" ") : st.Column(0).AsString();
}

bool TF_Nota_Entrada_Detalhe_Novo::Verifica_RateioItem() {
  if (!MainTable || !Q_Item_Entrada.Active() || Q_Item_Entrada.IsEmpty()) return true;
  const db::DataSet& i = Q_Item_Entrada;
  const auto num = [](const db::DataSet& d, const char* c) {
    const db::Field* f = d.FindField(c);
    return f && !f->IsNull() ? f->AsFloat() : 0.0;
  };
  const double soma =
      Base()
          .QueryValue("SELECT /*PRG #1754*/ NVL(SUM(VALOR), 0) FROM TALVO_MAT.OBJETO_CUSTO_ITEM_ENTRADA"
                      " WHERE SEQUENCIAL_NOTA_ENTRADA = :N AND CODIGO_MATERIAL = :M AND CODIGO_ALMOXARIFADO = :A",
                      {{"N", num(i, "SEQUENCIAL_NOTA_ENTRADA")}, {"M", num(i, "CODIGO_MATERIAL")},
                       {"A", num(i, "CODIGO_ALMOXARIFADO")}})
          .AsFloat();
  const double linhas =
      Base()
          .QueryValue("SELECT COUNT(*) FROM TALVO_MAT.OBJETO_CUSTO_ITEM_ENTRADA"
                      " WHERE SEQUENCIAL_NOTA_ENTRADA = :N AND CODIGO_MATERIAL = :M AND CODIGO_ALMOXARIFADO = :A",
                      {{"N", num(i, "SEQUENCIAL_NOTA_ENTRADA")}, {"M", num(i, "CODIGO_MATERIAL")},
                       {"A", num(i, "CODIGO_ALMOXARIFADO")}})
          .AsFloat();
  double valor = num(i, "VALOR_TOTAL");
  const db::DataSet& n = *MainTable;
  if (num(n, "DESCONTOS") > 0 && num(n, "TOTAL_PRODUTOS") + num(n, "VALOR_SERVICO") > 0) valor -= num(i, "DESCONTO_NOTA");
  valor += num(i, "VALOR_FRETE") + num(i, "DESPESAS_ACESSORIAS");
  if (num(i, "VALOR_ICMS_ST") <= 0) valor += num(i, "VALOR_ICMS_ST_RETIDO");
  const std::string textoSoma = db::FormatFloat("##,###,###,##0.00", soma);
  const std::string textoValor = db::FormatFloat("##,###,###,##0.00", valor);
  const auto avisa = [&] {
    ui::MessageDlg("O total do rateio custo ( " + textoSoma + " ) não confere com o \nvalor da nota ( " + textoValor +
                       " ) !",
                   ui::mtWarning, ui::mbOK);
  };
  // An item of no value only warns, and only when it has lines.
  if (num(i, "VALOR_MERCADORIA") == 0) {
    if (linhas > 0 && textoSoma != textoValor) avisa();
    return true;
  }
  if (textoSoma == textoValor) return true;
  avisa();
  return false;
}
