#include "freight/U_Fretes_CTRC_Detalhe.h"

#include <cmath>

#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "foundation/U_Utilitarios.h"
#include "freight/U_Fretes_CTRC.h"
#include "freight/U_Frete_CTRC_Nota.h"
#include "platform/db/DelphiDate.h"
#include "platform/db/FormatFloat.h"
#include "platform/ui/FieldDataLink.h"
#include "platform/ui/Messages.h"

namespace {

db::Database& Banco() { return DataModule_Library->Database1; }

TF_Fretes_CTRC* Lista(const ui::Component* dialogo) {
  if (auto* l = dynamic_cast<TF_Fretes_CTRC*>(dialogo->Owner())) return l;
  return F_Fretes_CTRC;
}

struct Campo {
  int pagina;
  const char* campo;
  const char* rotulo;
  int x, y, w;
};

// The edits of the three pages, bound to the list's query.
const Campo kCampos[] = {
    {0, "ID_FRETE_CTRC", "Chave", 8, 8, 80},
    {0, "NUMERO_CTRC", "N.° do CTRC", 96, 8, 90},
    {0, "SERIE", "Série", 194, 8, 50},
    {0, "DATA_EMISSAO", "Data de Emissão", 252, 8, 100},
    {0, "DATA_RETORNO", "Data de Retorno", 360, 8, 100},
    {0, "DATA_PREVISAO_ENTREGA", "Data Previsão Entrega", 468, 8, 130},
    {0, "QUEMPAGA", "Frete (0 Pago, 1 A Pagar, 3 Outros)", 606, 8, 60},
    {0, "ID_ENTIDADE_REMETENTE", "Remetente", 8, 56, 80},
    {0, "ID_ENTIDADE_DESTINATARIO", "Destinatário", 8, 104, 80},
    {0, "CODIGO_VEICULO", "Cód. Veículo", 8, 152, 80},
    {0, "MARCA_VEICULO", "Marca", 96, 152, 160},
    {0, "PLACA", "Placa", 264, 152, 90},
    {0, "PLACA_CARRETA", "Placa Carreta", 362, 152, 90},
    {0, "UF_PLACA_V", "UF", 460, 152, 40},
    {0, "TRANSPORTADORA", "Transportadora", 508, 152, 80},
    {0, "CODIGO_MOTORISTA", "Motorista", 596, 152, 80},
    {0, "ID_PRECO_FRETE", "Preço Frete", 8, 200, 80},
    {0, "PESO_FRETE", "Frete Peso/Vol", 8, 248, 100},
    {0, "VALOR_SUBTOTAL", "Valor do Frete", 116, 248, 100},
    {0, "VALOR_SEC_CAT", "Sec/Cat", 224, 248, 80},
    {0, "VALOR_DESPESAS", "Despesas", 312, 248, 80},
    {0, "VALOR_PEDAGIO", "Pedágio", 400, 248, 80},
    {0, "VALOR_OUTROS", "Outros", 488, 248, 80},
    {0, "BASE_CALCULO", "Base de Cálculo", 8, 296, 100},
    {0, "ALIQUOTA", "Alíquota", 116, 296, 80},
    {0, "VALOR_ICMS", "Valor do ICMS", 204, 296, 100},
    {0, "SITUACAO_TRIBUTACAO_ICMS", "Sit. Trib. ICMS", 312, 296, 80},
    {0, "ALIQUOTA_REDUCAO", "Aliquota Red", 400, 296, 80},
    {0, "VALOR_TOTAL", "Total Prestação", 488, 296, 100},
    {0, "CODIGO_NATUREZA_OPERACAO", "CFOP", 596, 296, 70},
    {1, "ID_CIDADE_COLETA", "Local de Coleta", 8, 8, 80},
    {1, "ID_CIDADE_ENTREGA", "Local da Entrega", 8, 56, 80},
    {1, "OBSERVACAO", "Observações", 8, 104, 660},
    {1, "NUMERO_RNTRC", "Nr. RNTRC", 8, 152, 120},
    {1, "SEGURADORA", "Seguradora", 136, 152, 200},
    {1, "NUMERO_APOLICE", "Nr. Apólice", 344, 152, 120},
    {1, "AVERBACAO", "Averbação", 472, 152, 120},
    {2, "ID_NATUREZA_CARGA", "Natureza da Carga", 8, 24, 80},
    {2, "QTDE_VOLUMES", "Quantidade", 8, 72, 80},
    {2, "ESPECIE", "Espécie", 96, 72, 100},
    {2, "PESO_FATURA", "Peso (Kg)", 204, 72, 100},
    {2, "M3_LITROS", "M³ / L", 312, 72, 80},
    {2, "TOTAL_FATURA", "Valor da Mercadoria", 400, 72, 120},
};

double Num(const db::Field& f) { return f.IsNull() || f.AsString().empty() ? 0 : f.AsFloat(); }

}  // namespace

TF_Fretes_CTRC_Detalhe::TF_Fretes_CTRC_Detalhe(ui::Component* owner)
    : TF_DetailGrid2(owner, "F_Fretes_CTRC_Detalhe") {
  SetCaption("Detalhes Fretes");
  SetPosition(ui::Position::ScreenCenter);
  SetClientSize(720, 420);
  PageControl1 = new ui::PageControl(this, "PageControl1", this);
  PageControl1->SetAlign(ui::Align::Client);
  TabCTRC = new ui::TabSheet(this, "TabCTRC", PageControl1);
  TabCTRC->SetCaption("&CTRC");
  TabAdicionais = new ui::TabSheet(this, "TabAdicionais", PageControl1);
  TabAdicionais->SetCaption("Dados Adicionais");
  TabNota = new ui::TabSheet(this, "TabNota", PageControl1);
  TabNota->SetCaption("&Nota Fiscal Transportada");
  gbMercadoria = new ui::GroupBox(this, "gbMercadoria", TabNota);
  gbMercadoria->SetCaption(" Mercadoria Transportada ");
  gbMercadoria->SetBounds(4, 4, 700, 110);
  ui::TabSheet* paginas[] = {TabCTRC, TabAdicionais, TabNota};
  for (const Campo& c : kCampos) {
    QWidget* pai = c.pagina == 2 ? static_cast<QWidget*>(gbMercadoria) : static_cast<QWidget*>(paginas[c.pagina]);
    auto* l = new ui::Label(this, std::string("lb") + c.campo, pai);
    l->SetCaption(c.rotulo);
    l->SetBounds(c.x, c.y, std::max(c.w, 120), 16);
    auto* e = new ui::DBEdit(this, std::string("edt") + c.campo, pai);
    e->SetBounds(c.x, c.y + 16, c.w, 22);
    Edits[c.campo] = e;
  }
  Edits["ID_FRETE_CTRC"]->SetReadOnly(true);
  auto mostra = [this](const char* nome, QWidget* pai, int x, int y, int w) {
    auto* e = new ui::Edit(this, nome, pai);
    e->SetBounds(x, y, w, 22);
    e->SetReadOnly(true);
    e->SetTabStop(false);
    return e;
  };
  edtNomeRemetente = mostra("edtNomeRemetente", TabCTRC, 96, 72, 420);
  edtUFRemetente = mostra("edtUFRemetente", TabCTRC, 524, 72, 40);
  edtNomeDestinatario = mostra("edtNomeDestinatario", TabCTRC, 96, 120, 420);
  edtDescricaoPreco = mostra("edtDescricaoPreco", TabCTRC, 96, 216, 300);
  edtValorTonelada = mostra("edtValorTonelada", TabCTRC, 404, 216, 100);
  edtDescricaoNatureza = mostra("edtDescricaoNatureza", gbMercadoria, 96, 40, 400);

  auto* gbNotas = new ui::GroupBox(this, "gbNotas", TabNota);
  gbNotas->SetCaption("Dados Notas Fiscais Transportadas");
  gbNotas->SetBounds(4, 118, 700, 230);
  grdNotas = new ui::DBGrid(this, "grdNotas", gbNotas);
  grdNotas->SetBounds(8, 18, 644, 204);
  const struct {
    ui::SpeedButton** botao;
    const char *nome, *legenda, *dica;
  } botoes[] = {{&b_incluiNota, "b_incluiNota", "+", "Inclui Itens Pedido"},
                {&b_alteraNota, "b_alteraNota", "...", "Altera Itens Pedido"},
                {&b_excluiNota, "b_excluiNota", "-", "Exclui Itens Pedido"}};
  int y = 18;
  for (const auto& b : botoes) {
    *b.botao = new ui::SpeedButton(this, b.nome, gbNotas);
    (*b.botao)->SetCaption(b.legenda);
    (*b.botao)->SetHint(b.dica);
    (*b.botao)->SetBounds(658, y, 34, 30);
    y += 34;
  }
  b_incluiNota->OnClick = ui::Handler(this, &TF_Fretes_CTRC_Detalhe::b_incluiNotaClick);
  b_alteraNota->OnClick = ui::Handler(this, &TF_Fretes_CTRC_Detalhe::b_alteraNotaClick);
  b_excluiNota->OnClick = ui::Handler(this, &TF_Fretes_CTRC_Detalhe::b_excluiNotaClick);
  grdNotas->SetReadOnly(true);
  const struct {
    const char* campo;
    const char* titulo;
    int largura;
  } colunas[] = {{"NF_PROPRIA_DESCRICAO", "Tipo Nota", 80}, {"CHAVE_ACESSO_NFE", "Chave de Acesso", 120},
                 {"SERIE", "Série", 45},     {"MODELO_DESCRICAO", "Espécie", 80}, {"NUMERO_DOCUMENTO", "Documento", 80},
                 {"DATA_EMISSAO", "Data Emissão", 85}, {"VALOR_PRODUTOS", "Total Produtos", 90},
                 {"VALOR_TOTAL_NF", "Total Nota", 90}, {"CODIGO_NATUREZA_OPERACAO", "CFOP", 50}};
  for (const auto& k : colunas) {
    auto* c = new ui::GridColumn(this, std::string("grdNotas") + k.campo, grdNotas, k.campo);
    c->SetCaption(k.titulo);
    c->SetWidth(k.largura);
  }
  grdNotas->SetDataSource(&DS_FreteCTRCNota);

  Q_PrecoFrete.SetDatabase(&Banco());
  Q_PrecoFrete.SQL().SetText(
      "SELECT /*PRG# 5129*/ NVL(VALOR_FRETE, 0) VALOR_FRETE, NVL(VALOR_PEDAGIO, 0) VALOR_PEDAGIO, COMPLEMENTO_CIDADE,"
      "       TIPO_FRETE FROM TALVO_PEC.PRECO_FRETE"
      " WHERE ID_PRECO_FRETE = :ID_PRECO_FRETE AND CODIGO_EMPRESA = :CODIGO_EMPRESA");
  // One CFOP for a pair of states, the same every time: the oldest rule wins.
  Q_NaturezaOperacaoFrete.SetDatabase(&Banco());
  Q_NaturezaOperacaoFrete.SQL().SetText(
      "SELECT /*PRG# 5129*/ N.CODIGO_NATUREZA_OPERACAO, R.CODIGO_REGIAO_UF REGIAO_REMETENTE,"
      "       D.CODIGO_REGIAO_UF REGIAO_DESTINATARIO"
      "  FROM TALVO_VEN.NATUREZA_OPERACAO_FRETE N"
      "  LEFT JOIN TALVO_MAT.ESTADO R ON R.UF = N.UF_REMETENTE"
      "  LEFT JOIN TALVO_MAT.ESTADO D ON D.UF = N.UF_DESTINATARIO"
      " WHERE N.UF_REMETENTE = :uf_remetente AND N.UF_DESTINATARIO = :uf_destinatario"
      " ORDER BY N.ID_NATUREZA_OPERACAO_FRETE");
  Q_FreteCTRCNota.SetDatabase(&Banco());
  Q_FreteCTRCNota.SQL().SetText(
      "SELECT /*PRG# 5129*/ T.*, DECODE(T.NOTA_FISCAL_PROPRIA, 1, 'PRÓPRIA', 'TERCEIROS') NF_PROPRIA_DESCRICAO,"
      "       DECODE(T.MODELO_NF, '55', 'NFe', 'NF Modelo 1A') MODELO_DESCRICAO, NF.CHAVE_ACESSO"
      "  FROM TALVO_PEC.FRETE_CTRC_NOTA T"
      "  LEFT JOIN TALVO_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = T.SEQUENCIAL_NOTA_SAIDA"
      "  LEFT JOIN TALVO_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = NS.ID_NOTA_FISCAL"
      " WHERE T.ID_FRETE_CTRC = :ID_FRETE_CTRC ORDER BY T.NUMERO_DOCUMENTO");
  Q_FreteCTRCNota.SetCachedUpdates(true);
  Q_FreteCTRCNota.SetUpdateObject(&UpdFreteCTRCNota);
  {
    const char* const colunas[] = {"ID_FRETE_CTRC", "SEQUENCIAL_NOTA_SAIDA", "NOTA_FISCAL_PROPRIA", "MODELO_NF", "SERIE",
                                   "NUMERO_DOCUMENTO", "DATA_EMISSAO", "BASE_CALCULO_ICMS", "VALOR_ICMS",
                                   "BASE_CALCULO_ICMS_ST", "VALOR_ICMS_ST", "VALOR_PRODUTOS", "VALOR_TOTAL_NF",
                                   "CODIGO_NATUREZA_OPERACAO", "CHAVE_ACESSO_NFE"};
    std::string cols = "ID_FRETE_CTRC_NOTA", vals = ":ID_FRETE_CTRC_NOTA", sets = "ID_FRETE_CTRC_NOTA = :ID_FRETE_CTRC_NOTA";
    for (const char* c : colunas) {
      cols += std::string(", ") + c;
      vals += std::string(", :") + c;
      sets += std::string(", ") + c + " = :" + c;
    }
    UpdFreteCTRCNota.InsertSQL.SetText("INSERT /*PRG# 5129*/ INTO TALVO_PEC.FRETE_CTRC_NOTA (" + cols + ") VALUES (" +
                                       vals + ")");
    UpdFreteCTRCNota.ModifySQL.SetText("UPDATE /*PRG# 5129*/ TALVO_PEC.FRETE_CTRC_NOTA SET " + sets +
                                       " WHERE ID_FRETE_CTRC_NOTA = :OLD_ID_FRETE_CTRC_NOTA");
    UpdFreteCTRCNota.DeleteSQL.SetText(
        "DELETE /*PRG# 5129*/ FROM TALVO_PEC.FRETE_CTRC_NOTA WHERE ID_FRETE_CTRC_NOTA = :OLD_ID_FRETE_CTRC_NOTA");
  }
  Q_FreteCTRCNota.AfterInsert = [this](db::DataSet&) { Q_FreteCTRCNotaAfterInsert(); };
  Q_FreteCTRCNota.BeforePost = [this](db::DataSet&) { Q_FreteCTRCNotaBeforePost(); };
  Q_FreteCTRCNota.AfterOpen = [this](db::DataSet&) {
    for (int i = 0; i < Q_FreteCTRCNota.FieldCount(); ++i) Q_FreteCTRCNota.Fields(i).Required = false;
    for (const char* c : {"BASE_CALCULO_ICMS", "VALOR_ICMS", "BASE_CALCULO_ICMS_ST", "VALOR_ICMS_ST",
                          "VALOR_PRODUTOS", "VALOR_TOTAL_NF"})
      Q_FreteCTRCNota.FieldByName(c).DisplayFormat = ",0.00";
  };

  F_Frete_CTRC_Nota = ui::Form::Create<TF_Frete_CTRC_Nota>(this, this);
  FirstTabField = Edits["NUMERO_CTRC"];
  OnShow = ui::Handler(this, &TF_Fretes_CTRC_Detalhe::FormShow);
  Edits["ID_PRECO_FRETE"]->OnEnter = [this](ui::Component*) { PrecoEnter(); };
  Edits["ID_PRECO_FRETE"]->OnExit = [this](ui::Component*) { ui::Dispatch(this, [this] { PrecoExit(); }); };
  Edits["VALOR_SUBTOTAL"]->OnEnter = [this](ui::Component*) { ui::Dispatch(this, [this] { SubtotalEnter(); }); };
  for (const char* c : {"VALOR_SUBTOTAL", "VALOR_SEC_CAT", "VALOR_DESPESAS", "VALOR_PEDAGIO", "VALOR_OUTROS"})
    Edits[c]->OnExit = [this](ui::Component*) { ui::Dispatch(this, [this] { Calcula_Total(); }); };
  for (const char* c : {"BASE_CALCULO", "VALOR_TOTAL"})
    Edits[c]->OnEnter = [this](ui::Component*) { ui::Dispatch(this, [this] { Calcula_Total(); }); };
  Edits["ALIQUOTA"]->OnExit = [this](ui::Component*) { ui::Dispatch(this, [this] { AliquotaExit(); }); };
  Edits["ID_NATUREZA_CARGA"]->OnExit = [this](ui::Component*) { ui::Dispatch(this, [this] { NaturezaExit(); }); };
  Edits["ID_ENTIDADE_REMETENTE"]->OnExit = [this](ui::Component*) { ui::Dispatch(this, [this] { RemetenteExit(); }); };
  Edits["ID_ENTIDADE_DESTINATARIO"]->OnExit = [this](ui::Component*) {
    ui::Dispatch(this, [this] { DestinatarioExit(); });
  };
}

db::Query& TF_Fretes_CTRC_Detalhe::Fretes() const { return Lista(this)->Q_Fretes; }

void TF_Fretes_CTRC_Detalhe::Edita() {
  if (Fretes().State() == db::DataSetState::Browse) Fretes().Edit();
}

double TF_Fretes_CTRC_Detalhe::Numero(const char* campo) const { return Num(Fretes().FieldByName(campo)); }

double TF_Fretes_CTRC_Detalhe::ProximoNumero(double empresa, int controla, int utilizaCte, int ambiente) {
  db::Query q(&Banco());
  q.SQL().SetText(
      "SELECT /*PRG# 5129*/ NVL(MAX(F.NUMERO_CTRC), 0) + 1 NUMERO FROM TALVO_PEC.FRETE_CTRC F"
      " WHERE (:controla = 1 AND F.CODIGO_EMPRESA = :empresa)"
      "    OR (:controla = 0 AND EXISTS (SELECT 1 FROM TALVO_VEN.PARAMETROS P"
      "         WHERE P.CODIGO_EMPRESA = F.CODIGO_EMPRESA AND NVL(P.CONTROLA_CTRC_EMPRESA, 0) = 0))");
  if (ambiente == 2) {
    q.ParamByName("controla").SetAsInteger(controla == 1 ? 1 : 0);
    q.ParamByName("empresa").SetAsFloat(empresa);
    q.Open();
    return q.Fields(0).AsFloat();
  }
  if (utilizaCte == 1 && ambiente == 1) {
    q.Close();
    q.SQL().SetText("SELECT /*PRG# 5129*/ TALVO_MAT.GERAR_NUMERO_CTE(:empresa) NUMERO FROM DUAL");
    q.ParamByName("empresa").SetAsFloat(empresa);
    q.Open();
    return q.Fields(0).AsFloat();
  }
  return 1;
}

void TF_Fretes_CTRC_Detalhe::FormShow(ui::Component* sender) {
  TF_Fretes_CTRC* lista = Lista(this);
  db::Query& q = Fretes();
  if (DS_Fretes.GetDataSet() != &q) {
    DS_Fretes.SetDataSet(&q);
    for (auto& [campo, edit] : Edits) edit->SetField(ui::BindField(&DS_Fretes, campo));
  }
  TF_DetailGrid2::FormShow(sender);
  Q_FreteCTRCNota.Close();
  Q_FreteCTRCNota.ParamByName("ID_FRETE_CTRC").SetValue(q.FieldByName("ID_FRETE_CTRC").Value());
  Q_FreteCTRCNota.Open();
  InicForm = true;
  v_old_natureza_carga = Numero("ID_NATUREZA_CARGA");
  PageControl1->SetActivePageIndex(0);
  auto parametro = [lista](const char* c) {
    const db::Query& p = lista->Q_Parametros;
    if (!p.Active() || p.IsEmpty() || p.FieldByName(c).IsNull() || p.FieldByName(c).AsString().empty()) return 0;
    return static_cast<int>(p.FieldByName(c).AsInteger());
  };
  if (q.State() == db::DataSetState::Insert) {
    q.FieldByName("ID_FRETE_CTRC").SetAsFloat(ProximaSequencia("TALVO_PEC.SQ_FRETE_CTRC"));
    const int cte = parametro("UTILIZA_CTE"), ambiente = parametro("IDENTIFICACAO_AMBIENTE_CTE");
    q.FieldByName("NUMERO_CTRC").SetAsFloat(
        ProximoNumero(lista->Empresa(), parametro("CONTROLA_CTRC_EMPRESA"), cte, ambiente));
    std::string serie;
    if (cte == 1 && ambiente == 1) {
      serie = lista->Q_Parametros.FieldByName("SERIE_CTE").AsString();
    } else {
      db::Query c(&Banco());
      c.SQL().SetText(
          "SELECT /*PRG# 5129*/ C.SERIE FROM TALVO_VEN.PARAMETROS P, TALVO_VEN.CATEGORIA_PEDIDO C"
          " WHERE P.CODIGO_EMPRESA = :codigo_empresa AND C.SEQUENCIAL_CATEGORIA_PEDIDO = P.CATEGORIA_FRETE_SAIDA");
      c.ParamByName("codigo_empresa").SetAsFloat(lista->Empresa());
      c.Open();
      serie = c.IsEmpty() ? std::string() : c.Fields(0).AsString();
      if (serie.empty()) serie = "U";
    }
    q.FieldByName("SERIE").SetAsString(serie);
    q.FieldByName("DATA_EMISSAO").SetAsDateTime(std::floor(db::NowLocal()));
    q.FieldByName("QUEMPAGA").SetAsInteger(0);
    // A new bill starts as meat; the price chosen then gives its kind.
    q.FieldByName("TIPO_PRECO").SetAsInteger(1);
  } else {
    if (Numero("ID_ENTIDADE_REMETENTE") != 0) RemetenteExit();
    if (Numero("ID_ENTIDADE_DESTINATARIO") != 0) DestinatarioExit();
    if (Numero("ID_NATUREZA_CARGA") != 0) NaturezaExit();
    if (Numero("ID_PRECO_FRETE") != 0) PrecoExit();
  }
  const bool liberado = Numero("LIBERADO") == 1;
  TabCTRC->SetEnabled(!liberado);
  TabAdicionais->SetEnabled(!liberado);
  gbMercadoria->SetEnabled(!liberado);
  for (ui::SpeedButton* b : {b_incluiNota, b_alteraNota, b_excluiNota}) b->SetEnabled(!liberado);
}

double TF_Fretes_CTRC_Detalhe::EmpresaLista() const { return Lista(this)->Empresa(); }

void TF_Fretes_CTRC_Detalhe::ReabreNotas() {
  Q_FreteCTRCNota.Close();
  Q_FreteCTRCNota.ParamByName("ID_FRETE_CTRC").SetValue(Fretes().FieldByName("ID_FRETE_CTRC").Value());
  Q_FreteCTRCNota.Open();
}

void TF_Fretes_CTRC_Detalhe::b_incluiNotaClick(ui::Component*) {
  // The bill is stored first: a bill its rules refuse gets no invoice.
  db::Query& q = Fretes();
  if (q.State() == db::DataSetState::Insert || q.State() == db::DataSetState::Edit) {
    Grava();
    q.Edit();
  }
  ReabreNotas();
  F_Frete_CTRC_Nota->NovoRegistro(Q_FreteCTRCNota);
  ReabreNotas();
}

void TF_Fretes_CTRC_Detalhe::b_alteraNotaClick(ui::Component*) {
  if (!Q_FreteCTRCNota.Active() || Q_FreteCTRCNota.IsEmpty()) return;
  F_Frete_CTRC_Nota->AlteraRegistro(Q_FreteCTRCNota);
  ReabreNotas();
}

void TF_Fretes_CTRC_Detalhe::b_excluiNotaClick(ui::Component*) {
  if (!Q_FreteCTRCNota.Active() || Q_FreteCTRCNota.IsEmpty()) return;
  F_Frete_CTRC_Nota->ExcluiRegistro(Q_FreteCTRCNota);
  ReabreNotas();
}

void TF_Fretes_CTRC_Detalhe::Q_FreteCTRCNotaAfterInsert() {
  db::Query& n = Q_FreteCTRCNota;
  n.FieldByName("MODELO_NF").SetAsString("55");
  n.FieldByName("NOTA_FISCAL_PROPRIA").SetAsInteger(1);
  n.FieldByName("ID_FRETE_CTRC_NOTA").SetAsFloat(ProximaSequencia("TALVO_PEC.SQ_FRETE_CTRC_NOTA"));
  n.FieldByName("ID_FRETE_CTRC").SetValue(Fretes().FieldByName("ID_FRETE_CTRC").Value());
}

void TF_Fretes_CTRC_Detalhe::Q_FreteCTRCNotaBeforePost() {
  db::Query& n = Q_FreteCTRCNota;
  if (n.FieldByName("MODELO_NF").AsString() == "1A") n.FieldByName("NOTA_FISCAL_PROPRIA").SetAsInteger(0);
  // One kind of invoice a bill.
  db::Query c(&Banco());
  c.SQL().SetLines({" SELECT /*PRG# 5129*/ T.MODELO_NF,   ",
                    "        DECODE(T.MODELO_NF, '55', 'NFe', 'NF Modelo 1A')MODELO_DESCRICAO",
                    "   FROM TALVO_PEC.FRETE_CTRC_NOTA T", "  WHERE T.ID_FRETE_CTRC = :ID_FRETE_CTRC",
                    "  ORDER BY T.ID_FRETE_CTRC_NOTA"});
  c.ParamByName("ID_FRETE_CTRC").SetValue(n.FieldByName("ID_FRETE_CTRC").Value());
  c.Open();
  if (!c.IsEmpty() && c.FieldByName("MODELO_NF").AsString() != n.FieldByName("MODELO_NF").AsString()) {
    ui::MessageDlg("Não é possível inserir a nota com a espécie informada, pois já existe(m) nota(s) cadastras com a "
                   "espécie " +
                       c.FieldByName("MODELO_DESCRICAO").AsString() + "!\rSomente é possível inserir notas com a mesma "
                       "espécie.",
                   ui::mtError, ui::mbOK);
    ui::Abort();
  }
}

void TF_Fretes_CTRC_Detalhe::MostraCampo(int pagina, const std::string& campo) {
  PageControl1->SetActivePageIndex(pagina);
  auto it = Edits.find(campo);
  if (it != Edits.end() && it->second->Enabled()) it->second->SetFocus();
}

void TF_Fretes_CTRC_Detalhe::RemetenteExit() {
  const db::Value id(Numero("ID_ENTIDADE_REMETENTE"));
  edtNomeRemetente->SetText(BuscaCampo("TALVO_VEN.ENTIDADE", "NOME", "ID_ENTIDADE", id).AsString());
  edtUFRemetente->SetText(BuscaCampo("TALVO_VEN.ENTIDADE", "UF", "ID_ENTIDADE", id).AsString());
}

void TF_Fretes_CTRC_Detalhe::DestinatarioExit() {
  db::Query& q = Fretes();
  const db::Value id(Numero("ID_ENTIDADE_DESTINATARIO"));
  edtNomeDestinatario->SetText(BuscaCampo("TALVO_VEN.ENTIDADE", "NOME", "ID_ENTIDADE", id).AsString());
  const db::Field& f = q.FieldByName("ID_ENTIDADE_DESTINATARIO");
  const bool mudou = q.State() == db::DataSetState::Insert || Num(f) != (f.OldValue().IsNull() ? 0 : f.OldValue().AsFloat());
  if (mudou && !id.IsNull() && id.AsFloat() != 0) {
    Edita();
    const std::string endereco = BuscaCampo("TALVO_VEN.ENTIDADE", "ENDERECO", "ID_ENTIDADE", id).AsString();
    const std::string numero = BuscaCampo("TALVO_VEN.ENTIDADE", "NUMERO", "ID_ENTIDADE", id).AsString();
    q.FieldByName("ENDERECO_DESTINATARIO").SetAsString(endereco.empty() || numero.empty() ? std::string()
                                                                                          : endereco + " " + numero);
    q.FieldByName("CIDADE_DESTINATARIO").SetValue(BuscaCampo("TALVO_VEN.ENTIDADE", "CIDADE", "ID_ENTIDADE", id));
    q.FieldByName("UF_DESTINATARIO").SetValue(BuscaCampo("TALVO_VEN.ENTIDADE", "UF", "ID_ENTIDADE", id));
  }
}

void TF_Fretes_CTRC_Detalhe::PrecoEnter() { v_old_id_preco_frete = Numero("ID_PRECO_FRETE"); }

void TF_Fretes_CTRC_Detalhe::PrecoExit() {
  db::Query& q = Fretes();
  const double id = Numero("ID_PRECO_FRETE");
  if (id == 0) {
    Valor_Frete = 0;
  } else {
    Q_PrecoFrete.Close();
    Q_PrecoFrete.ParamByName("ID_PRECO_FRETE").SetAsFloat(id);
    Q_PrecoFrete.ParamByName("CODIGO_EMPRESA").SetAsFloat(Lista(this)->Empresa());
    Q_PrecoFrete.Open();
    if (Q_PrecoFrete.IsEmpty()) {
      ui::MessageDlg("Código preço frete inválido", ui::mtError, ui::mbOK);
      Edita();
      q.FieldByName("ID_PRECO_FRETE").Clear();
      Edits["ID_PRECO_FRETE"]->SetFocus();
      ui::Abort();
    }
    Valor_Frete = Q_PrecoFrete.FieldByName("VALOR_FRETE").AsFloat();
    edtDescricaoPreco->SetText(Q_PrecoFrete.FieldByName("COMPLEMENTO_CIDADE").AsString());
    Edita();
    q.FieldByName("TIPO_PRECO").SetValue(Q_PrecoFrete.FieldByName("TIPO_FRETE").Value());
    if (!InicForm && id != v_old_id_preco_frete)
      q.FieldByName("VALOR_PEDAGIO").SetAsFloat(Q_PrecoFrete.FieldByName("VALOR_PEDAGIO").AsFloat());
    edtValorTonelada->SetText(db::FormatFloat("###,##0.00", Valor_Frete));
    SubtotalEnter();
    Calcula_Total();
  }
  InicForm = false;
}

void TF_Fretes_CTRC_Detalhe::SubtotalEnter() {
  const double peso = Numero("PESO_FRETE");
  if (Valor_Frete > 0 && peso > 0) {
    Edita();
    const double v = ArredondaDecimais(3, peso / 1000 * Valor_Frete);
    Fretes().FieldByName("VALOR_SUBTOTAL").SetAsFloat(ArredondaDecimais(2, v));
  }
}

void TF_Fretes_CTRC_Detalhe::Calcula_Total() {
  db::Query& q = Fretes();
  const double base = Numero("VALOR_SEC_CAT") + Numero("VALOR_SUBTOTAL") + Numero("VALOR_DESPESAS") +
                      Numero("VALOR_PEDAGIO") + Numero("VALOR_OUTROS");
  const db::Query& p = Lista(this)->Q_Parametros;
  const bool tomador = p.Active() && !p.IsEmpty() && Num(p.FieldByName("ICMS_PAGO_TOMADOR")) != 0;
  Edita();
  q.FieldByName("BASE_CALCULO").SetAsFloat(base);
  q.FieldByName("VALOR_TOTAL").SetAsFloat(tomador ? base + Numero("VALOR_ICMS") : base);
}

void TF_Fretes_CTRC_Detalhe::AliquotaExit() {
  // The values, not their display texts, decide.
  const double base = Numero("BASE_CALCULO"), aliquota = Numero("ALIQUOTA");
  if (base == 0 || aliquota == 0) return;
  Edita();
  Fretes().FieldByName("VALOR_ICMS").SetAsFloat(base * (aliquota / 100));
}

void TF_Fretes_CTRC_Detalhe::NaturezaExit() {
  v_new_natureza_carga = Numero("ID_NATUREZA_CARGA");
  if (v_new_natureza_carga == 0) {
    ui::MessageDlg("A Natureza da Carga é de preenchimento Obrigatório!", ui::mtInformation, ui::mbOK);
    MostraCampo(2, "ID_NATUREZA_CARGA");
    ui::Abort();
  }
  edtDescricaoNatureza->SetText(
      BuscaCampo("TALVO_PEC.NATUREZA_CARGA", "DESCRICAO", "ID_NATUREZA_CARGA", db::Value(v_new_natureza_carga)).AsString());
  if (v_new_natureza_carga == v_old_natureza_carga) return;
  Frete_Natureza_Operacao(static_cast<int>(Numero("QUEMPAGA")), edtUFRemetente->Text(),
                          Fretes().FieldByName("UF_DESTINATARIO").AsString());
}

void TF_Fretes_CTRC_Detalhe::Frete_Natureza_Operacao(int QuemPaga, const std::string& UF_Remetente,
                                                     const std::string& UF_Destinatario) {
  if (UF_Remetente.empty() || UF_Remetente == "-") {
    ui::ShowMessage("U.F. do Remetente inexistente ou não Informado!");
    return;
  }
  if (UF_Destinatario.empty() || UF_Destinatario == "-") {
    ui::ShowMessage("U.F. do Destinatário inexistente ou não Informado!");
    return;
  }
  if (QuemPaga < 0 || QuemPaga > 3) {
    ui::ShowMessage("Tipo de Frete(Pago/A Pagar) não Informado!");
    return;
  }
  Q_NaturezaOperacaoFrete.Close();
  Q_NaturezaOperacaoFrete.ParamByName("uf_remetente").SetAsString(UF_Remetente);
  Q_NaturezaOperacaoFrete.ParamByName("uf_destinatario").SetAsString(UF_Destinatario);
  Q_NaturezaOperacaoFrete.Open();
  if (Q_NaturezaOperacaoFrete.IsEmpty()) return;
  Edita();
  Fretes().FieldByName("CODIGO_NATUREZA_OPERACAO").SetValue(Q_NaturezaOperacaoFrete.Fields(0).Value());
}
