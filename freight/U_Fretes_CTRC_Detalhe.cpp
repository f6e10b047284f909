/*
 * Builds the freight bill's record dialog and runs the rules that fire as the clerk leaves its
 * edits. It keeps no copy of the bill: the bound edits and the rules read and write the row under
 * the cursor of the list form's query, while the invoices carried sit in a cached query of its
 * own, reopened by the bill's key. The constructor creates the controls and records how to bind
 * them; the first show makes the bindings, and each show then fills a new bill's defaults or
 * replays the exit rules of a stored one. Leaving the price, amount, rate or cargo edits feeds a
 * chain from unit price to subtotal, base, tax and total. Saving goes through the base class, and
 * the list may change the bill's number during that post.
 */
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

// Looked up at each call, so the data module has to exist before this dialog is constructed: the
// constructor already hands the database to its queries.
db::Database& Banco() { return DataModule_Library->Database1; }

// The list that owns the dialog comes first, so a second list form works on its own query; the
// global list serves a dialog owned by something else.
TF_Fretes_CTRC* Lista(const ui::Component* dialogo) {
  if (auto* l = dynamic_cast<TF_Fretes_CTRC*>(dialogo->Owner())) return l;
  return F_Fretes_CTRC;
}

// Where an edit stands: a page or one of the groups of the first page.
enum Pai { kCTRC, kAdicionais, kMercadoria, kRemetente, kDestinatario, kVeiculo, kComposicao, kConsignatario, kSeguro };

// Bits that combine in Campo::jeito: UF_PLACA_V carries 1 | 4 = 5, a lookup button plus upper
// case, while 0 is a plain edit.
enum : unsigned { kPesquisa = 1, kSoLeitura = 2, kMaiusculas = 4 };

// One row describes a label, its edit and perhaps a button. The point x, y is the label's; the
// edit sits 16 lower and the button 2 to the right of it. CODIGO_VEICULO at x 8 with width 70 has
// its edit end at 78 and its 24-wide button run from 80 to 104, which is why the description next
// to it starts at 108.
struct Campo {
  Pai pai;
  const char* campo;
  const char* rotulo;
  int x, y, w;
  unsigned jeito = 0;
};

// The edits bound to the list's query; a lookup button stands right of the edit.
const Campo kCampos[] = {
    {kCTRC, "ID_FRETE_CTRC", "Chave", 8, 4, 80, kSoLeitura},
    {kCTRC, "NUMERO_CTRC", "N.° do CTRC", 96, 4, 90, kMaiusculas},
    {kCTRC, "SERIE", "Série", 194, 4, 50},
    {kCTRC, "DATA_EMISSAO", "Data de Emissão", 252, 4, 100},
    {kCTRC, "DATA_RETORNO", "Data de Retorno", 360, 4, 100},
    {kCTRC, "DATA_PREVISAO_ENTREGA", "Data Previsão Entrega", 468, 4, 130},
    {kRemetente, "ID_ENTIDADE_REMETENTE", "Entidade", 8, 16, 70, kPesquisa},
    {kRemetente, "ID_PROPRIEDADE_REMETENTE", "Propriedade", 200, 54, 70, kPesquisa},
    {kDestinatario, "ID_ENTIDADE_DESTINATARIO", "Entidade", 8, 16, 70, kPesquisa},
    {kDestinatario, "ID_PROPRIEDADE_DESTINATARIO", "Propriedade", 200, 54, 70, kPesquisa},
    {kDestinatario, "ENDERECO_DESTINATARIO", "Endereço", 8, 84, 200},
    {kDestinatario, "CIDADE_DESTINATARIO", "Cidade", 216, 84, 150},
    {kDestinatario, "UF_DESTINATARIO", "UF", 374, 84, 40, kMaiusculas},
    {kVeiculo, "CODIGO_VEICULO", "Cód. Veículo", 8, 16, 70, kPesquisa},
    {kVeiculo, "DESCRICAO_VEICULO", "Descrição", 108, 16, 200, kSoLeitura},
    {kVeiculo, "MARCA_VEICULO", "Marca", 316, 16, 110, kMaiusculas},
    {kVeiculo, "PLACA", "Placa", 434, 16, 90, kMaiusculas},
    {kVeiculo, "PLACA_CARRETA", "Placa Carreta", 532, 16, 90, kMaiusculas},
    {kVeiculo, "UF_PLACA_V", "UF", 630, 16, 36, kPesquisa | kMaiusculas},
    {kVeiculo, "ID_CIDADE_PLACA", "Cidade", 696, 16, 60, kPesquisa},
    {kVeiculo, "TRANSPORTADORA", "Transportadora", 8, 56, 70, kPesquisa},
    {kVeiculo, "RAZAO_SOCIAL_TRANSPORTADORA", "Razão Social", 108, 56, 260, kSoLeitura},
    {kVeiculo, "CODIGO_MOTORISTA", "Motorista", 376, 56, 70, kPesquisa},
    {kVeiculo, "NOME_MOTORISTA", "Nome", 476, 56, 260, kSoLeitura},
    {kVeiculo, "ID_VIAGEM_TRANSPORTADORA", "Viagem", 744, 56, 70, kPesquisa},
    {kComposicao, "ID_PRECO_FRETE", "Preço Frete", 8, 16, 70, kPesquisa},
    {kComposicao, "PESO_FRETE", "Frete Peso/Vol", 8, 56, 100},
    {kComposicao, "VALOR_SUBTOTAL", "Valor do Frete", 116, 56, 100},
    {kComposicao, "VALOR_SEC_CAT", "Sec/Cat", 224, 56, 80},
    {kComposicao, "VALOR_DESPESAS", "Despesas", 312, 56, 80},
    {kComposicao, "VALOR_PEDAGIO", "Pedágio", 400, 56, 80},
    {kComposicao, "VALOR_OUTROS", "Outros", 488, 56, 80},
    {kComposicao, "BASE_CALCULO", "Base de Cálculo", 8, 96, 100},
    {kComposicao, "ALIQUOTA", "Alíquota", 116, 96, 70},
    {kComposicao, "VALOR_ICMS", "Valor do ICMS", 194, 96, 100},
    {kComposicao, "SITUACAO_TRIBUTACAO_ICMS", "Sit. Trib. ICMS", 302, 96, 60, kPesquisa},
    {kComposicao, "ALIQUOTA_REDUCAO", "Aliquota Red", 394, 96, 80},
    {kComposicao, "VALOR_TOTAL", "Total Prestação", 482, 96, 100},
    {kComposicao, "CODIGO_NATUREZA_OPERACAO", "CFOP", 590, 96, 60, kPesquisa},
    {kConsignatario, "ID_ENTIDADE_CONSIGNATARIO", "Entidade", 8, 16, 70, kPesquisa},
    {kConsignatario, "NOME_CONSIGNATARIO", "Nome", 108, 16, 200, kSoLeitura},
    {kConsignatario, "CPF_CNPJ_CONSIGNATARIO", "CNPJ", 316, 16, 120, kSoLeitura},
    {kConsignatario, "RG_INSC_CONSIGNATARIO", "Inscrição Estadual", 444, 16, 110, kSoLeitura},
    {kConsignatario, "ENDERECO_CONSIGNATARIO", "Endereço", 562, 16, 150},
    {kConsignatario, "CIDADE_CONSIGNATARIO", "Cidade", 720, 16, 120},
    {kConsignatario, "UF_CONSIGNATARIO", "UF", 848, 16, 32, kMaiusculas},
    {kAdicionais, "ID_CIDADE_COLETA", "Local de Coleta", 8, 4, 70, kPesquisa},
    {kAdicionais, "ID_CIDADE_ENTREGA", "Local da Entrega", 8, 44, 70, kPesquisa},
    {kSeguro, "NUMERO_RNTRC", "Nr. RNTRC", 8, 16, 120},
    {kSeguro, "SEGURADORA", "Seguradora", 136, 16, 200},
    {kSeguro, "NUMERO_APOLICE", "Nr. Apólice", 344, 16, 120},
    {kSeguro, "AVERBACAO", "Averbação", 472, 16, 120},
    {kMercadoria, "ID_NATUREZA_CARGA", "Natureza da Carga", 8, 16, 70, kPesquisa},
    {kMercadoria, "QTDE_VOLUMES", "Quantidade", 8, 56, 80},
    {kMercadoria, "ESPECIE", "Espécie", 96, 56, 100, kMaiusculas},
    {kMercadoria, "PESO_FATURA", "Peso (Kg)", 204, 56, 100},
    {kMercadoria, "M3_LITROS", "M³ / L", 312, 56, 80},
    {kMercadoria, "TOTAL_FATURA", "Valor da Mercadoria", 400, 56, 120},
};

// Null and empty text both read as 0, so rules built on this cannot tell a missing value from a
// typed zero; they treat 0 as "not informed".
double Num(const db::Field& f) { return f.IsNull() || f.AsString().empty() ? 0 : f.AsFloat(); }

}  // namespace

// The order inside matters: the table loop fills Edits and Botoes, and the later wiring indexes
// those maps by column name. A name absent from kCampos would put a null pointer in the map and be
// dereferenced at once. No field is bound here; that waits for FormShow.
TF_Fretes_CTRC_Detalhe::TF_Fretes_CTRC_Detalhe(ui::Component* owner)
    : TF_DetailGrid2(owner, "F_Fretes_CTRC_Detalhe") {
  SetCaption("Detalhes Fretes");
  SetPosition(ui::Position::ScreenCenter);
  SetClientSize(904, 660);
  PageControl1 = new ui::PageControl(this, "PageControl1", this);
  PageControl1->SetAlign(ui::Align::Client);
  // The creation order gives the pages their indexes, 0, 1 and 2, which FormShow and the callers
  // of MostraCampo use as plain numbers. Moving a page means changing those numbers too.
  TabCTRC = new ui::TabSheet(this, "TabCTRC", PageControl1);
  TabCTRC->SetCaption("&CTRC");
  TabAdicionais = new ui::TabSheet(this, "TabAdicionais", PageControl1);
  TabAdicionais->SetCaption("Dados Adicionais");
  TabNota = new ui::TabSheet(this, "TabNota", PageControl1);
  TabNota->SetCaption("&Nota Fiscal Transportada");
  auto grupo = [this](const char* nome, const char* legenda, QWidget* pai, int x, int y, int w, int h) {
    auto* g = new ui::GroupBox(this, nome, pai);
    g->SetCaption(legenda);
    g->SetBounds(x, y, w, h);
    return g;
  };
  auto* gbRemetente = grupo("gbRemetente", " Remetente ", TabCTRC, 4, 100, 444, 170);
  auto* gbDestinatario = grupo("gbDestinatario", " Destinatário ", TabCTRC, 452, 100, 444, 170);
  auto* gbVeiculo = grupo("gbVeiculo", " Veículo ", TabCTRC, 4, 272, 892, 100);
  auto* gbComposicao = grupo("gbComposicao", " Composição do Frete ", TabCTRC, 4, 374, 892, 142);
  auto* gbConsignatario = grupo("gbConsignatario", "Consignatário", TabCTRC, 4, 518, 892, 62);
  auto* gbSeguro = grupo("gbSeguradora", "Seguradora", TabAdicionais, 4, 196, 892, 62);
  gbMercadoria = grupo("gbMercadoria", " Mercadoria Transportada ", TabNota, 4, 4, 892, 100);
  // Indexed by the Pai enum, so the entries must stay in the enumerators' order: page, additional
  // data, goods, sender, recipient, vehicle, composition, consignee, insurance.
  QWidget* pais[] = {TabCTRC,      TabAdicionais,   gbMercadoria, gbRemetente, gbDestinatario,
                     gbVeiculo,    gbComposicao,    gbConsignatario, gbSeguro};
  for (const Campo& c : kCampos) {
    QWidget* pai = pais[c.pai];
    auto* l = new ui::Label(this, std::string("lb") + c.campo, pai);
    l->SetCaption(c.rotulo);
    l->SetBounds(c.x, c.y, std::max(c.w, 110), 16);
    rotulos_[c.campo] = l;
    auto* e = new ui::DBEdit(this, std::string("edt") + c.campo, pai);
    e->SetBounds(c.x, c.y + 16, c.w, 22);
    // Display columns also leave the tab order, so the Tab key goes from one field the clerk can
    // fill to the next.
    if (c.jeito & kSoLeitura) {
      e->SetReadOnly(true);
      e->SetTabStop(false);
    }
    if (c.jeito & kMaiusculas) e->SetCharCase(ui::CharCase::Upper);
    Edits[c.campo] = e;
    if (!(c.jeito & kPesquisa)) continue;
    auto* b = new ui::SpeedButton(this, std::string("b_") + c.campo, pai);
    b->SetCaption("...");
    b->SetBounds(c.x + c.w + 2, c.y + 16, 24, 22);
    // The handler outlives this loop, so it holds its own copy of the column name.
    const std::string campo = c.campo;
    b->OnClick = [this, campo](ui::Component*) { Pesquisa(campo); };
    // F3 in the field opens its lookup, as the button does.
    e->OnKeyDown = [this, b](ui::Component*, int& key, int) {
      // Other keys pass through untouched; F3 is zeroed to mark it as handled. Clicking the
      // button, rather than calling Pesquisa, makes F3 follow whatever handler the button ends up
      // with, which matters for the two property buttons rewired further down.
      if (key != Qt::Key_F3) return;
      key = 0;
      ui::Dispatch(this, [b] { b->Click(); });
    };
    Botoes[c.campo] = b;
  }
  // The form number, in red.
  auto* formulario = new ui::DBEdit(this, "edtFormulario", TabCTRC);
  auto* lbFormulario = new ui::Label(this, "lbFormulario", TabCTRC);
  lbFormulario->SetCaption("Formulário");
  lbFormulario->SetBounds(606, 4, 100, 16);
  formulario->SetBounds(606, 20, 90, 22);
  formulario->SetReadOnly(true);
  formulario->SetTabStop(false);
  formulario->SetFontColor(Qt::red);
  // Edits holds one edit for a column and NUMERO_CTRC already has its own there, so this second
  // view of the number is bound through ligacoes_, the list of bindings FormShow runs once.
  ligacoes_.push_back([formulario](db::DataSource* ds) { formulario->SetField(ui::BindField(ds, "NUMERO_CTRC")); });

  // Items and Values run in parallel: the n-th value is what the column stores for the n-th
  // caption. One column per item lays the buttons in a single row. The binding keeps campo as a
  // bare pointer, so callers must pass a string literal.
  auto radio = [this](const char* nome, const char* legenda, const char* campo, int x, int w,
                      std::vector<std::string> itens, std::vector<std::string> valores) {
    auto* r = new ui::DBRadioGroup(this, nome, TabCTRC);
    r->SetCaption(legenda);
    r->SetColumns(static_cast<int>(itens.size()));
    r->SetItems(itens);
    r->Values = std::move(valores);
    r->SetBounds(x, 44, w, 54);
    ligacoes_.push_back([r, campo](db::DataSource* ds) { r->SetField(ui::BindField(ds, campo)); });
    return r;
  };
  // The stored codes are 0, 1 and 3, with no button for 2, so an item's position is not its code:
  // "Outros" is the third button and stores 3.
  rgQuemPaga = radio("rgQuemPaga", "Frete", "QUEMPAGA", 8, 240, {"Pago", "A Pagar", "Outros"}, {"0", "1", "3"});
  rgTipoPreco = radio("rgTipoPreco", "Tipo de Frete ", "TIPO_PRECO", 256, 240, {"Carne", "Farinha", "Sebo"},
                      {"1", "2", "3"});
  rgTipoViagem = radio("rgTipoViagem", "Tipo Viagem", "TIPO_VIAGEM", 504, 150, {"Ida", "Volta"}, {"I", "V"});
  rgTipoServico = radio("rgTipoServico", "Tipo Serviço", "TIPO_SERVICO", 662, 234, {"Normal", "Subcontratação"},
                        {"0", "1"});

  // These edits belong to no field: the exit rules fill them with texts looked up from the codes.
  // Unlike in kCampos, y is the edit's own top and the label goes 16 above it, so the sender's
  // address at y 100 has its label at 84, level with the recipient's label from the table. A null
  // rotulo makes no label.
  auto mostra = [this](const char* nome, const char* rotulo, QWidget* pai, int x, int y, int w) {
    if (rotulo) {
      auto* l = new ui::Label(this, std::string("lb") + nome, pai);
      l->SetCaption(rotulo);
      l->SetBounds(x, y - 16, std::max(w, 60), 16);
    }
    auto* e = new ui::Edit(this, nome, pai);
    e->SetBounds(x, y, w, 22);
    e->SetReadOnly(true);
    e->SetTabStop(false);
    return e;
  };
  edtNomeRemetente = mostra("edtNomeRemetente", nullptr, gbRemetente, 108, 32, 326);
  edtEnderecoRemetente = mostra("edtEnderecoRemetente", "Endereço", gbRemetente, 8, 100, 200);
  edtCidadeRemetente = mostra("edtCidadeRemetente", "Cidade", gbRemetente, 216, 100, 150);
  edtUFRemetente = mostra("edtUFRemetente", "UF", gbRemetente, 374, 100, 40);
  edtCNPJRemetente = mostra("edtCNPJRemetente", "CNPJ", gbRemetente, 8, 140, 150);
  edtIERemetente = mostra("edtIERemetente", "Inscrição Estadual", gbRemetente, 166, 140, 150);
  edtNomeDestinatario = mostra("edtNomeDestinatario", nullptr, gbDestinatario, 108, 32, 326);
  edtCNPJDestinatario = mostra("edtCNPJDestinatario", "CNPJ", gbDestinatario, 8, 140, 150);
  edtIEDestinatario = mostra("edtIEDestinatario", "Inscrição Estadual", gbDestinatario, 166, 140, 150);
  edtCidadePlaca = mostra("edtCidadePlaca", nullptr, gbVeiculo, 786, 32, 100);
  edtDescricaoPreco = mostra("edtDescricaoPreco", nullptr, gbComposicao, 108, 32, 300);
  edtValorTonelada = mostra("edtValorTonelada", "Valor / Tonelada", gbComposicao, 416, 32, 100);
  edtCidadeColeta = mostra("edtCidadeColeta", nullptr, TabAdicionais, 108, 20, 300);
  edtUFColeta = mostra("edtUFColeta", "UF", TabAdicionais, 416, 20, 36);
  edtCidadeEntrega = mostra("edtCidadeEntrega", nullptr, TabAdicionais, 108, 60, 300);
  edtUFEntrega = mostra("edtUFEntrega", "UF", TabAdicionais, 416, 60, 36);
  edtDescricaoNatureza = mostra("edtDescricaoNatureza", nullptr, gbMercadoria, 108, 32, 400);

  auto rural = [this](const char* nome, const char* campo, ui::GroupBox* g) {
    auto* c = new ui::DBCheckBox(this, nome, g);
    c->SetCaption("Pr. Rural");
    c->SetBounds(108, 72, 90, 20);
    ligacoes_.push_back([c, campo](db::DataSource* ds) { c->SetField(ui::BindField(ds, campo)); });
    return c;
  };
  cbRuralRemetente = rural("cbRuralRemetente", "PROPRIEDADE_RURAL_REMETENTE", gbRemetente);
  cbRuralDestinatario = rural("cbRuralDestinatario", "PROPRIEDADE_RURAL_DESTINATARIO", gbDestinatario);
  // The flag tells the shared handler which party was clicked: true for the sender, false for the
  // recipient. FormShow calls it the same way for both.
  cbRuralRemetente->OnClick = [this](ui::Component*) { PropriedadeRuralClick(true); };
  cbRuralDestinatario->OnClick = [this](ui::Component*) { PropriedadeRuralClick(false); };
  // Replaces the generic lookup the table loop gave these two buttons, so it must stay after that
  // loop. F3 in the property edits follows along, since it clicks the button.
  Botoes["ID_PROPRIEDADE_REMETENTE"]->OnClick = ui::Handler(this, &TF_Fretes_CTRC_Detalhe::EscolhePropriedade);
  Botoes["ID_PROPRIEDADE_DESTINATARIO"]->OnClick = ui::Handler(this, &TF_Fretes_CTRC_Detalhe::EscolhePropriedade);

  auto* lbObservacao = new ui::Label(this, "lbOBSERVACAO", TabAdicionais);
  lbObservacao->SetCaption("Observações");
  lbObservacao->SetBounds(8, 88, 120, 16);
  mmObservacao = new ui::DBMemo(this, "mmObservacao", TabAdicionais);
  mmObservacao->SetBounds(8, 104, 760, 84);
  // The column's length: notes the generation wrote longer than the clerk types are kept whole.
  mmObservacao->SetMaxLength(400);
  ligacoes_.push_back([this](db::DataSource* ds) { mmObservacao->SetField(ui::BindField(ds, "OBSERVACAO")); });
  b_obs_padrao = new ui::SpeedButton(this, "b_obs_padrao", TabAdicionais);
  b_obs_padrao->SetCaption("Obs.");
  b_obs_padrao->SetHint("Insere Observação Padrão (F8)");
  b_obs_padrao->SetBounds(776, 104, 60, 30);
  b_obs_transporte = new ui::SpeedButton(this, "b_obs_transporte", TabAdicionais);
  b_obs_transporte->SetCaption("Cond.");
  b_obs_transporte->SetHint("Condições Especiais de Transpoortes");
  b_obs_transporte->SetBounds(776, 138, 60, 30);
  b_obs_padrao->OnClick = ui::Handler(this, &TF_Fretes_CTRC_Detalhe::b_obs_padraoClick);
  b_obs_transporte->OnClick = ui::Handler(this, &TF_Fretes_CTRC_Detalhe::b_obs_transporteClick);
  // In the observation F3 does what F8 does in the whole dialog, keeping F3 as the field's own
  // help key as it is in the lookup edits.
  mmObservacao->OnKeyDown = [this](ui::Component*, int& key, int) {
    if (key != Qt::Key_F3) return;
    key = 0;
    ui::Dispatch(this, [this] { b_obs_padraoClick(b_obs_padrao); });
  };
  // F8 anywhere in the dialog inserts the standard observation.
  SetKeyPreview(true);
  // Works together with the key preview switched on just above, which lets the form see the key
  // before the focused control does.
  OnKeyDown = [this](ui::Component*, int& key, int) {
    if (key != Qt::Key_F8) return;
    key = 0;
    ui::Dispatch(this, [this] { b_obs_padraoClick(b_obs_padrao); });
  };

  // The choices are fixed pairs of stored code and shown text, not rows of a table: a bill holding
  // "4" in RESPONSAVEL_SEGURO shows "Emitente CTe". A new code has to be added to the list passed
  // in. As with the radio groups, campo must be a literal.
  auto lista = [this](const char* nome, const char* rotulo, const char* campo, QWidget* pai, int x, int y, int w,
                      std::vector<ui::DBLookupComboBox::Entry> itens) {
    auto* l = new ui::Label(this, std::string("lb") + campo, pai);
    l->SetCaption(rotulo);
    l->SetBounds(x, y, w, 16);
    auto* c = new ui::DBLookupComboBox(this, nome, pai);
    c->SetBounds(x, y + 16, w, 22);
    c->SetList(std::move(itens));
    ligacoes_.push_back([c, campo](db::DataSource* ds) { c->SetField(ui::BindField(ds, campo)); });
    return c;
  };
  cbResponsavelSeguro = lista("cbResponsavelSeguro", "Responsável Seguro", "RESPONSAVEL_SEGURO", gbSeguro, 600, 16, 170,
                              {{"0", "Remetente"}, {"1", "Expedidor"}, {"2", "Recebedor"}, {"3", "Destinatário"},
                               {"4", "Emitente CTe"}, {"5", "Tomador de Serviços"}});
  cbUnidadeMedida = lista("cbUnidadeMedida", "Unidade Medida", "UNIDADE_MEDIDA", gbMercadoria, 528, 56, 120,
                          {{"0", "M3"}, {"1", "KG"}, {"2", "TON"}, {"3", "UNIDADE"}, {"4", "LITROS"}});

  auto* gbNotas = new ui::GroupBox(this, "gbNotas", TabNota);
  gbNotas->SetCaption("Dados Notas Fiscais Transportadas");
  gbNotas->SetBounds(4, 108, 892, 340);
  grdNotas = new ui::DBGrid(this, "grdNotas", gbNotas);
  grdNotas->SetBounds(8, 18, 834, 314);
  // Holds the addresses of the member pointers, so the loop both creates the buttons and stores
  // them in the members. The click handlers can be attached only after it has run.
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
    (*b.botao)->SetBounds(850, y, 34, 30);
    y += 34;
  }
  b_incluiNota->OnClick = ui::Handler(this, &TF_Fretes_CTRC_Detalhe::b_incluiNotaClick);
  b_alteraNota->OnClick = ui::Handler(this, &TF_Fretes_CTRC_Detalhe::b_alteraNotaClick);
  b_excluiNota->OnClick = ui::Handler(this, &TF_Fretes_CTRC_Detalhe::b_excluiNotaClick);
  grdNotas->SetReadOnly(true);
  // NF_PROPRIA_DESCRICAO and MODELO_DESCRICAO exist only in the invoice query, where a DECODE
  // turns the stored codes into text; the names here must match that query's column names.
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
  // The company is part of the condition, so a price belonging to another company finds no row and
  // PrecoExit refuses it as invalid. The NVLs make an unfilled price or toll arrive as 0.
  Q_PrecoFrete.SQL().SetText(
      "SELECT /*PRG# 5129*/ NVL(VALOR_FRETE, 0) VALOR_FRETE, NVL(VALOR_PEDAGIO, 0) VALOR_PEDAGIO, COMPLEMENTO_CIDADE,"
      "       TIPO_FRETE FROM TALVO_PEC.PRECO_FRETE"
      " WHERE ID_PRECO_FRETE = :ID_PRECO_FRETE AND CODIGO_EMPRESA = :CODIGO_EMPRESA");
  // One CFOP for a pair of states, the same every time: the oldest rule wins.
  Q_NaturezaOperacaoFrete.SetDatabase(&Banco());
  // The CFOP has to stay the first column, because Frete_Natureza_Operacao reads it by position.
  // The left joins keep a rule even when one of its states has no row in ESTADO.
  Q_NaturezaOperacaoFrete.SQL().SetText(
      "SELECT /*PRG# 5129*/ N.CODIGO_NATUREZA_OPERACAO, R.CODIGO_REGIAO_UF REGIAO_REMETENTE,"
      "       D.CODIGO_REGIAO_UF REGIAO_DESTINATARIO"
      "  FROM TALVO_VEN.NATUREZA_OPERACAO_FRETE N"
      "  LEFT JOIN TALVO_MAT.ESTADO R ON R.UF = N.UF_REMETENTE"
      "  LEFT JOIN TALVO_MAT.ESTADO D ON D.UF = N.UF_DESTINATARIO"
      " WHERE N.UF_REMETENTE = :uf_remetente AND N.UF_DESTINATARIO = :uf_destinatario"
      " ORDER BY N.ID_NATUREZA_OPERACAO_FRETE");
  Q_FreteCTRCNota.SetDatabase(&Banco());
  // Left joins, because a third-party invoice need not have an outgoing invoice of the house
  // behind it and must still be listed. The two description columns and NF.CHAVE_ACESSO are for
  // reading and do not appear in the statements that write the table.
  Q_FreteCTRCNota.SQL().SetText(
      "SELECT /*PRG# 5129*/ T.*, DECODE(T.NOTA_FISCAL_PROPRIA, 1, 'PRÓPRIA', 'TERCEIROS') NF_PROPRIA_DESCRICAO,"
      "       DECODE(T.MODELO_NF, '55', 'NFe', 'NF Modelo 1A') MODELO_DESCRICAO, NF.CHAVE_ACESSO"
      "  FROM TALVO_PEC.FRETE_CTRC_NOTA T"
      "  LEFT JOIN TALVO_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = T.SEQUENCIAL_NOTA_SAIDA"
      "  LEFT JOIN TALVO_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = NS.ID_NOTA_FISCAL"
      " WHERE T.ID_FRETE_CTRC = :ID_FRETE_CTRC ORDER BY T.NUMERO_DOCUMENTO");
  // The query joins tables and computes columns, so its changes are held in the cache and written
  // through the statements of UpdFreteCTRCNota, which touch FRETE_CTRC_NOTA alone.
  Q_FreteCTRCNota.SetCachedUpdates(true);
  Q_FreteCTRCNota.SetUpdateObject(&UpdFreteCTRCNota);
  {
    // The one list from which the insert and the update are built, so a new stored column is added
    // here once. It must also come back from the select, since the parameters take their values
    // from the fields of the same name.
    const char* const colunas[] = {"ID_FRETE_CTRC", "SEQUENCIAL_NOTA_SAIDA", "NOTA_FISCAL_PROPRIA", "MODELO_NF", "SERIE",
                                   "NUMERO_DOCUMENTO", "DATA_EMISSAO", "BASE_CALCULO_ICMS", "VALOR_ICMS",
                                   "BASE_CALCULO_ICMS_ST", "VALOR_ICMS_ST", "VALOR_PRODUTOS", "VALOR_TOTAL_NF",
                                   "CODIGO_NATUREZA_OPERACAO", "CHAVE_ACESSO_NFE"};
    // The key starts the three texts and each column extends them: SERIE adds ", SERIE", ",
    // :SERIE" and ", SERIE = :SERIE". Update and delete find the row by the key's old value, so
    // the row is still found if the key itself was changed.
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
  // Runs at each opening, and the query is reopened at every show and around each invoice change.
  // Lifting Required leaves empty columns to the posting rules and the database instead of having
  // the dataset refuse them first.
  Q_FreteCTRCNota.AfterOpen = [this](db::DataSet&) {
    for (int i = 0; i < Q_FreteCTRCNota.FieldCount(); ++i) Q_FreteCTRCNota.Fields(i).Required = false;
    for (const char* c : {"BASE_CALCULO_ICMS", "VALOR_ICMS", "BASE_CALCULO_ICMS_ST", "VALOR_ICMS_ST",
                          "VALOR_PRODUTOS", "VALOR_TOTAL_NF"})
      Q_FreteCTRCNota.FieldByName(c).DisplayFormat = ",0.00";
  };

  // The invoice dialog is created once with this dialog as owner and reused for including,
  // altering and deleting.
  F_Frete_CTRC_Nota = ui::Form::Create<TF_Frete_CTRC_Nota>(this, this);
  Q_ProdutosTransportados.SetDatabase(&Banco());
  // Takes the invoice's number, not its sequence key, and returns at most two rows because the
  // trimmed descriptions are distinct and limited to two values. Sorted, CONGELADO comes before
  // RESFRIADO.
  Q_ProdutosTransportados.SQL().SetText(
      "SELECT /*PRG# 5129*/ DISTINCT TRIM(TC.DESCRICAO) DESCRICAO"
      "  FROM TALVO_MAT.NOTA_SAIDA NS"
      "  JOIN TALVO_VEN.ITEM_SAIDA_PRODUTO I ON I.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA"
      "  JOIN TALVO_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO"
      "  JOIN TALVO_VEN.TIPO_CONSERVACAO TC ON TC.ID_TIPO_CONSERVACAO = P.ID_TIPO_CONSERVACAO"
      " WHERE NS.NOTA_SAIDA = :NOTA_SAIDA AND TRIM(TC.DESCRICAO) IN ('RESFRIADO', 'CONGELADO')"
      " ORDER BY 1");
  FirstTabField = Edits["NUMERO_CTRC"];
  OnShow = ui::Handler(this, &TF_Fretes_CTRC_Detalhe::FormShow);
  // Ties a rule to the exit of one edit. The rule is captured by value because the handler runs
  // long after the constructor has returned.
  auto sai = [this](const char* campo, std::function<void()> regra) {
    Edits[campo]->OnExit = [this, regra](ui::Component*) { ui::Dispatch(this, regra); };
  };
  // Entry and exit work as a pair: PrecoEnter notes the price the field held, and PrecoExit
  // compares against it to decide whether the price's toll should be written.
  Edits["ID_PRECO_FRETE"]->OnEnter = [this](ui::Component*) { PrecoEnter(); };
  sai("ID_PRECO_FRETE", [this] { PrecoExit(); });
  // Entering the subtotal recomputes it from weight and price. With both above zero, an amount
  // typed by hand lasts until the field is entered again; without a price the typed amount stays.
  Edits["VALOR_SUBTOTAL"]->OnEnter = [this](ui::Component*) { ui::Dispatch(this, [this] { SubtotalEnter(); }); };
  for (const char* c : {"VALOR_SUBTOTAL", "VALOR_SEC_CAT", "VALOR_DESPESAS", "VALOR_PEDAGIO", "VALOR_OUTROS"})
    sai(c, [this] { Calcula_Total(); });
  // Base and total are results, so they are recomputed on entry. This is also how a tax amount
  // just written by AliquotaExit reaches the total when the total includes it.
  for (const char* c : {"BASE_CALCULO", "VALOR_TOTAL"})
    Edits[c]->OnEnter = [this](ui::Component*) { ui::Dispatch(this, [this] { Calcula_Total(); }); };
  sai("ALIQUOTA", [this] { AliquotaExit(); });
  sai("ID_NATUREZA_CARGA", [this] { NaturezaExit(); });
  sai("ID_ENTIDADE_REMETENTE", [this] { RemetenteExit(); });
  sai("ID_ENTIDADE_DESTINATARIO", [this] { DestinatarioExit(); });
  sai("ID_ENTIDADE_CONSIGNATARIO", [this] { ConsignatarioExit(); });
  sai("ID_PROPRIEDADE_REMETENTE", [this] { PropriedadeRemetenteExit(); });
  sai("ID_PROPRIEDADE_DESTINATARIO", [this] { PropriedadeDestinatarioExit(); });
  for (const char* c : {"ID_CIDADE_COLETA", "ID_CIDADE_ENTREGA", "ID_CIDADE_PLACA"})
    sai(c, [this, c] { CidadeExit(c); });
  sai("CODIGO_VEICULO", [this] { VeiculoExit(); });
  sai("UF_PLACA_V", [this] { UFPlacaExit(); });
  sai("TRANSPORTADORA", [this] { TransportadoraExit(); });
  sai("CODIGO_MOTORISTA", [this] { MotoristaExit(); });
  sai("DATA_EMISSAO", [this] { DataEmissaoExit(); });
  sai("SITUACAO_TRIBUTACAO_ICMS", [this] { SituacaoTributariaExit(); });
}

// The list's own query, not a copy: whatever the dialog writes lands in the row under the list's
// cursor, and moving that cursor changes the bill shown here.
db::Query& TF_Fretes_CTRC_Detalhe::Fretes() const { return Lista(this)->Q_Fretes; }

// Called before a rule writes a field. A row already in Insert or Edit is left as it is, so a new
// bill stays an insert and earlier changes are kept.
void TF_Fretes_CTRC_Detalhe::Edita() {
  if (Fretes().State() == db::DataSetState::Browse) Fretes().Edit();
}

double TF_Fretes_CTRC_Detalhe::Numero(const char* campo) const { return Num(Fretes().FieldByName(campo)); }

// In an insert the answer is true whatever the value. Otherwise it compares with the value as last
// stored, reading null as 0: 5 changed to empty counts as a change, null changed to 0 does not.
bool TF_Fretes_CTRC_Detalhe::Mudou(const char* campo) const {
  const db::Field& f = Fretes().FieldByName(campo);
  return Fretes().State() == db::DataSetState::Insert || Num(f) != (f.OldValue().IsNull() ? 0 : f.OldValue().AsFloat());
}

// Proposes a number for a new bill. In environment 2 it is the highest stored number plus one,
// within the company if it numbers on its own, otherwise across the companies that do not. If two
// such companies stand at 120 and 135, either gets 136. In environment 1 with CT-e in use a
// database function supplies it; other settings give 1. It is a proposal, settled when the bill is
// posted.
double TF_Fretes_CTRC_Detalhe::ProximoNumero(double empresa, int controla, int utilizaCte, int ambiente) {
  db::Query q(&Banco());
  q.SQL().SetText(
      "SELECT /*PRG# 5129*/ NVL(MAX(F.NUMERO_CTRC), 0) + 1 NUMERO FROM TALVO_PEC.FRETE_CTRC F"
      " WHERE (:controla = 1 AND F.CODIGO_EMPRESA = :empresa)"
      "    OR (:controla = 0 AND EXISTS (SELECT 1 FROM TALVO_VEN.PARAMETROS P"
      "         WHERE P.CODIGO_EMPRESA = F.CODIGO_EMPRESA AND NVL(P.CONTROLA_CTRC_EMPRESA, 0) = 0))");
  if (ambiente == 2) {
    // The statement tests for exactly 1 or 0, so other values are folded to 0; passed on unchanged
    // they would match no row, and the maximum of nothing would yield 1.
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

// The order is deliberate: bind the edits, let the base class show the form, open the invoices,
// then fill a new bill or replay a stored one, and set what is enabled last, from the resulting
// values.
void TF_Fretes_CTRC_Detalhe::FormShow(ui::Component* sender) {
  TF_Fretes_CTRC* lista = Lista(this);
  db::Query& q = Fretes();
  // True at the first show, or if the list's query is another one; later shows keep the existing
  // bindings.
  if (DS_Fretes.GetDataSet() != &q) {
    DS_Fretes.SetDataSet(&q);
    for (auto& [campo, edit] : Edits) edit->SetField(ui::BindField(&DS_Fretes, campo));
    for (auto& liga : ligacoes_) liga(&DS_Fretes);
  }
  TF_DetailGrid2::FormShow(sender);
  Q_FreteCTRCNota.Close();
  // A new bill's key is drawn further down, so this opening precedes it. Including an invoice
  // reopens the query with the stored key before inserting.
  Q_FreteCTRCNota.ParamByName("ID_FRETE_CTRC").SetValue(q.FieldByName("ID_FRETE_CTRC").Value());
  Q_FreteCTRCNota.Open();
  // Raised before the stored price is replayed, so that PrecoExit keeps the toll saved in the bill
  // instead of taking the price's; PrecoExit lowers it when done.
  InicForm = true;
  // The baseline NaturezaExit compares with. Taken before the replay, it equals the stored cargo,
  // so showing a bill refreshes the description and leaves its CFOP alone.
  v_old_natureza_carga = Numero("ID_NATUREZA_CARGA");
  PageControl1->SetActivePageIndex(0);
  // A company without a parameter row, or with the column empty, reads as 0, so the settings below
  // behave as switched off.
  auto parametro = [lista](const char* c) {
    const db::Query& p = lista->Q_Parametros;
    if (!p.Active() || p.IsEmpty() || p.FieldByName(c).IsNull() || p.FieldByName(c).AsString().empty()) return 0;
    return static_cast<int>(p.FieldByName(c).AsInteger());
  };
  if (q.State() == db::DataSetState::Insert) {
    // The key is drawn at show time rather than at the post, so it is already in the row when
    // invoices need to point to it.
    q.FieldByName("ID_FRETE_CTRC").SetAsFloat(ProximaSequencia("TALVO_PEC.SQ_FRETE_CTRC"));
    const int cte = parametro("UTILIZA_CTE"), ambiente = parametro("IDENTIFICACAO_AMBIENTE_CTE");
    numeroProposto_ = ProximoNumero(lista->Empresa(), parametro("CONTROLA_CTRC_EMPRESA"), cte, ambiente);
    q.FieldByName("NUMERO_CTRC").SetAsFloat(numeroProposto_);
    std::string serie;
    // The series follows the same condition as the number: CT-e in environment 1 uses the series
    // from the parameters. Otherwise it comes from the company's freight order category, and "U"
    // stands in when there is no category or its series is empty.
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
    // The date counts days with the time as fraction, so floor leaves midnight: 45000.75 becomes
    // 45000.
    q.FieldByName("DATA_EMISSAO").SetAsDateTime(std::floor(db::NowLocal()));
    // Three letters, a blank, a digit, a letter or digit and two digits, each optional.
    Edits["PLACA"]->SetEditMask("lll 9a99");
    q.FieldByName("QUEMPAGA").SetAsInteger(0);
    // A new bill starts as meat; the price chosen then gives its kind.
    q.FieldByName("TIPO_PRECO").SetAsInteger(1);
  } else {
    // The exits of the stored values, in this order; the parties keep the bill's addresses.
    if (Numero("ID_ENTIDADE_REMETENTE") != 0) RemetenteExit();
    // The zero tests around these calls are needed, not just a saving: NaturezaExit, for one,
    // answers a zero with a message and an abort, which would break off the showing of a bill that
    // simply lacks the value.
    if (Numero("ID_ENTIDADE_DESTINATARIO") != 0) DestinatarioExit();
    if (Numero("ID_NATUREZA_CARGA") != 0) NaturezaExit();
    if (Numero("ID_CIDADE_PLACA") != 0) CidadeExit("ID_CIDADE_PLACA");
    // Besides filling the description and the value per tonne, this puts the bill in edit and
    // recomputes subtotal, base and total from the price as it stands now.
    if (Numero("ID_PRECO_FRETE") != 0) PrecoExit();
    if (Numero("ID_CIDADE_COLETA") != 0) CidadeExit("ID_CIDADE_COLETA");
    if (Numero("ID_CIDADE_ENTREGA") != 0) CidadeExit("ID_CIDADE_ENTREGA");
    if (Numero("PROPRIEDADE_RURAL_REMETENTE") == 1 && Numero("ID_PROPRIEDADE_REMETENTE") != 0)
      PropriedadeRemetenteExit();
    if (Numero("PROPRIEDADE_RURAL_DESTINATARIO") == 1 && Numero("ID_PROPRIEDADE_DESTINATARIO") != 0)
      PropriedadeDestinatarioExit();
  }
  PropriedadeRuralClick(true);
  PropriedadeRuralClick(false);
  HabilitaBotoesVeiculo(Fretes().FieldByName("CODIGO_VEICULO").IsNull() ||
                        Fretes().FieldByName("CODIGO_VEICULO").AsString().empty());
  // A released bill can be looked at but not changed. The first two pages are disabled whole; on
  // the invoice page just the goods group and the three buttons are, so the invoice grid can still
  // be scrolled.
  const bool liberado = Numero("LIBERADO") == 1;
  TabCTRC->SetEnabled(!liberado);
  TabAdicionais->SetEnabled(!liberado);
  gbMercadoria->SetEnabled(!liberado);
  for (ui::SpeedButton* b : {b_incluiNota, b_alteraNota, b_excluiNota}) b->SetEnabled(!liberado);
}

// The state and the shown number are read before the base class saves, because the post ends the
// insert and may renumber the bill. If 136 was proposed and another clerk stored 136 first, the
// bill may be saved as 137, and the clerk is told both numbers. An altered bill gives no message.
void TF_Fretes_CTRC_Detalhe::Grava() {
  const bool novo = Fretes().State() == db::DataSetState::Insert;
  const double mostrado = Numero("NUMERO_CTRC");
  TF_DetailGrid2::Grava();
  const double gravado = Numero("NUMERO_CTRC");
  if (novo && gravado != mostrado)
    ui::MessageDlg("O número " + db::FormatFloat("0", mostrado) +
                       " já foi usado por outro CTRC: este CTRC foi gravado com o número " +
                       db::FormatFloat("0", gravado) + ".",
                   ui::mtInformation, ui::mbOK);
}

double TF_Fretes_CTRC_Detalhe::EmpresaLista() const { return Lista(this)->Empresa(); }

// Rereads the invoices from the database for the bill now under the cursor. A fresh read is also
// what fills the descriptions and the joined access key of a row just written.
void TF_Fretes_CTRC_Detalhe::ReabreNotas() {
  Q_FreteCTRCNota.Close();
  Q_FreteCTRCNota.ParamByName("ID_FRETE_CTRC").SetValue(Fretes().FieldByName("ID_FRETE_CTRC").Value());
  Q_FreteCTRCNota.Open();
}

void TF_Fretes_CTRC_Detalhe::b_incluiNotaClick(ui::Component*) {
  // The bill is stored first: a bill its rules refuse gets no invoice.
  db::Query& q = Fretes();
  // Saving first also puts the bill's row in the database, so the invoice has a bill to refer to.
  // If Grava raises, nothing below runs.
  if (q.State() == db::DataSetState::Insert || q.State() == db::DataSetState::Edit) {
    Grava();
    // Saving left the bill in browse, so it goes back to edit and the clerk can carry on with the
    // other fields.
    q.Edit();
  }
  // Before the dialog, so the insert starts from the right bill's invoices; again after it, to
  // show what was really stored.
  ReabreNotas();
  F_Frete_CTRC_Nota->NovoRegistro(Q_FreteCTRCNota);
  ReabreNotas();
}

void TF_Fretes_CTRC_Detalhe::b_alteraNotaClick(ui::Component*) {
  // With no invoice under the cursor there is nothing to open the dialog on, so the click does
  // nothing; deletion has the same guard.
  if (!Q_FreteCTRCNota.Active() || Q_FreteCTRCNota.IsEmpty()) return;
  F_Frete_CTRC_Nota->AlteraRegistro(Q_FreteCTRCNota);
  ReabreNotas();
}

void TF_Fretes_CTRC_Detalhe::b_excluiNotaClick(ui::Component*) {
  if (!Q_FreteCTRCNota.Active() || Q_FreteCTRCNota.IsEmpty()) return;
  F_Frete_CTRC_Nota->ExcluiRegistro(Q_FreteCTRCNota);
  ReabreNotas();
}

// Starts an invoice as the house's own NFe and gives it its key and its bill. The key comes from a
// sequence, so it is known before the row is written; a draw later abandoned leaves a gap.
void TF_Fretes_CTRC_Detalhe::Q_FreteCTRCNotaAfterInsert() {
  db::Query& n = Q_FreteCTRCNota;
  n.FieldByName("MODELO_NF").SetAsString("55");
  n.FieldByName("NOTA_FISCAL_PROPRIA").SetAsInteger(1);
  n.FieldByName("ID_FRETE_CTRC_NOTA").SetAsFloat(ProximaSequencia("TALVO_PEC.SQ_FRETE_CTRC_NOTA"));
  n.FieldByName("ID_FRETE_CTRC").SetValue(Fretes().FieldByName("ID_FRETE_CTRC").Value());
}

void TF_Fretes_CTRC_Detalhe::Q_FreteCTRCNotaBeforePost() {
  db::Query& n = Q_FreteCTRCNota;
  // A model 1A invoice is stored as a third party's whatever the clerk marked, which overrides the
  // "own" default set at insert.
  if (n.FieldByName("MODELO_NF").AsString() == "1A") n.FieldByName("NOTA_FISCAL_PROPRIA").SetAsInteger(0);
  // One kind of invoice a bill.
  db::Query c(&Banco());
  c.SQL().SetLines({" SELECT /*PRG# 5129*/ T.MODELO_NF,   ",
                    "        DECODE(T.MODELO_NF, '55', 'NFe', 'NF Modelo 1A')MODELO_DESCRICAO",
                    "   FROM TALVO_PEC.FRETE_CTRC_NOTA T", "  WHERE T.ID_FRETE_CTRC = :ID_FRETE_CTRC",
                    "  ORDER BY T.ID_FRETE_CTRC_NOTA"});
  // The bill is taken from the invoice row itself, which received it at insert, so the check does
  // not depend on the list's cursor.
  c.ParamByName("ID_FRETE_CTRC").SetValue(n.FieldByName("ID_FRETE_CTRC").Value());
  c.Open();
  // The first invoice stored fixes the kind, so comparing with one row is enough. With a 55 on the
  // bill, posting a 1A is refused; a bill with no invoices accepts either. The check runs for
  // alterations as well as inserts.
  if (!c.IsEmpty() && c.FieldByName("MODELO_NF").AsString() != n.FieldByName("MODELO_NF").AsString()) {
    ui::MessageDlg("Não é possível inserir a nota com a espécie informada, pois já existe(m) nota(s) cadastras com a "
                   "espécie " +
                       c.FieldByName("MODELO_DESCRICAO").AsString() + "!\rSomente é possível inserir notas com a mesma "
                       "espécie.",
                   ui::mtError, ui::mbOK);
    // Leaves the post by exception, so the row is not written and stays open for correction.
    ui::Abort();
  }
}

// The page is brought forward first, because a control on a hidden page cannot take the focus. An
// unknown column or a disabled edit just leaves the page showing; find is used so that an unknown
// name is not added to the map.
void TF_Fretes_CTRC_Detalhe::MostraCampo(int pagina, const std::string& campo) {
  PageControl1->SetActivePageIndex(pagina);
  auto it = Edits.find(campo);
  if (it != Edits.end() && it->second->Enabled()) it->second->SetFocus();
}


void TF_Fretes_CTRC_Detalhe::PrecoEnter() { v_old_id_preco_frete = Numero("ID_PRECO_FRETE"); }

// Loads the price into Valor_Frete, which SubtotalEnter then multiplies by the weight. Without a
// price the value becomes 0, which switches that calculation off and leaves the subtotal to the
// clerk. It also serves FormShow, which replays it for a stored bill.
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
    // The code is cleared before the abort, so an invalid price cannot remain in the bill, and the
    // focus returns to the field for another try.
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
    // The price decides the kind of freight, replacing whatever the radio group held.
    q.FieldByName("TIPO_PRECO").SetValue(Q_PrecoFrete.FieldByName("TIPO_FRETE").Value());
    // The price's toll is written only when the clerk really changed the price; passing through
    // the field with the same code keeps a toll adjusted by hand.
    if (!InicForm && id != v_old_id_preco_frete)
      q.FieldByName("VALOR_PEDAGIO").SetAsFloat(Q_PrecoFrete.FieldByName("VALOR_PEDAGIO").AsFloat());
    edtValorTonelada->SetText(db::FormatFloat("###,##0.00", Valor_Frete));
    // Subtotal before total, since the total sums the stored VALOR_SUBTOTAL; the other way round
    // it would use the previous price's amount.
    SubtotalEnter();
    Calcula_Total();
  }
  InicForm = false;
}

// The price is per tonne and the weight in kilos. For 12,345 kg at 81.37, 12.345 x 81.37 =
// 1004.51265, rounded to 1004.513 and then to 1004.51. The two roundings are not the same as one:
// amounts close to half a cent can differ by a cent. If weight or price is not above zero, the
// subtotal is left alone.
void TF_Fretes_CTRC_Detalhe::SubtotalEnter() {
  const double peso = Numero("PESO_FRETE");
  if (Valor_Frete > 0 && peso > 0) {
    Edita();
    const double v = ArredondaDecimais(3, peso / 1000 * Valor_Frete);
    Fretes().FieldByName("VALOR_SUBTOTAL").SetAsFloat(ArredondaDecimais(2, v));
  }
}

// The base is the sum of the five components, and the total equals it unless the company's
// ICMS_PAGO_TOMADOR parameter is set, when the tax is added on top. A subtotal of 1000 with a toll
// of 50 and a tax of 126 gives a base of 1050 and a total of 1050, or 1176 with the parameter.
// Both fields are overwritten, whatever was typed in them.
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

// Writes the tax as a percentage of the base: 1050 at 12 gives 126. With base or rate at zero it
// returns early, so an amount already in VALOR_ICMS stays as it was.
void TF_Fretes_CTRC_Detalhe::AliquotaExit() {
  // The values, not their display texts, decide.
  const double base = Numero("BASE_CALCULO"), aliquota = Numero("ALIQUOTA");
  if (base == 0 || aliquota == 0) return;
  Edita();
  Fretes().FieldByName("VALOR_ICMS").SetAsFloat(base * (aliquota / 100));
}

// The cargo is mandatory: leaving it empty brings the clerk back to the field, on page 2. The
// description is refreshed each time, but the CFOP is sought again only when the cargo differs
// from the one the bill had when shown, so a CFOP chosen by hand survives a mere pass through the
// field.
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
  // The sender's state comes from the display edit, while the recipient's is a column of the bill
  // that the clerk can change, so the two are read from different places.
  Frete_Natureza_Operacao(static_cast<int>(Numero("QUEMPAGA")), edtUFRemetente->Text(),
                          Fretes().FieldByName("UF_DESTINATARIO").AsString());
}

// Finds the CFOP by the pair of states. The payer code is just checked to lie from 0 to 3 and
// takes no part in the search. Missing data brings a message and a plain return, not an abort, so
// the clerk can go on and fill it later.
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
  // A pair of states without a rule keeps the CFOP the bill already has.
  if (Q_NaturezaOperacaoFrete.IsEmpty()) return;
  Edita();
  Fretes().FieldByName("CODIGO_NATUREZA_OPERACAO").SetValue(Q_NaturezaOperacaoFrete.Fields(0).Value());
}
