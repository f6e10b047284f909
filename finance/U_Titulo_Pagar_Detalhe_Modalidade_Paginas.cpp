// The pages of the banks whose kind comes from a list (a fixed one, or the
// bank's kinds in the database for Banrisul, Safra, Sofisa and SICOOB): the
// list, the favoured party, and the sub-pages of the kinds (credit, bill, tax,
// vehicle tax, bar-code bill, PIX) with their fields. The layout decides what
// shows; this file only builds the controls, applies the layout by control
// name and runs the kind lists and the PIX keys.
#include <QRadioButton>
#include <QString>
#include <initializer_list>

#include "finance/ChavePix.h"
#include "finance/CodigoBarrasPagamento.h"
#include "finance/LayoutCodigoBarras.h"
#include "finance/ModalidadeConsultas.h"
#include "finance/ModalidadeFormas.h"
#include "finance/ModalidadeListasBanco.h"
#include "finance/U_Titulo_Pagar.h"
#include "finance/U_Titulo_Pagar_Detalhe.h"
#include "finance/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "finance/U_Recebimento_Titulo_Cheque.h"
#include "foundation/C_PesquisaGlobal.h"
#include "foundation/LibraryApplication.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "foundation/U_TALVO_Arquivos.h"
#include "foundation/U_TALVO_Telas.h"
#include "platform/db/OracleFunctions.h"
#include "platform/db/Query.h"
#include "platform/ui/FieldDataLink.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Messages.h"

namespace {

// One row describes the page of a bank whose kind comes from a list; CriaPaginaLista turns a row
// into controls. The strings are the names the controls are created with, and AplicaLayout and the
// handlers find the controls again by those same names, so a name changed here must change
// wherever it is looked up.
struct PaginaLista {
  int banco;
  // Appended to the base name of the page's controls, as in "edtCodBar" + "Itau". Row 237 uses
  // "Bradesco" and describes the "CNAB 240" page; the older Bradesco page is built apart with
  // "BradescoAntigo", which keeps the names of the two pages from colliding.
  const char* sufixo;     // of the page's control names
  const char* lista;      // the kind list
  const char* controle;   // the kind sub-page control
  // Sub-page name and caption, in tab order. The beginning of the name decides which fields
  // CriaPaginaLista puts on the sheet, so a new sub-page must follow one of the known beginnings
  // or it stays an empty tab. The list only views its pairs; they live as long as the table
  // because each row is brace-initialised in place, while a row built inside a function and
  // returned would be left pointing at dead pairs.
  std::initializer_list<std::pair<const char*, const char*>> folhas;
  const char* bancoFavorecido;  // the favoured bank's field on the credit sub-page
  const char* pesquisa;         // and its lookup button
  // How strictly the favoured bank is checked when its field is left. It is handed to
  // SaidaBancoFavorecido, and the credit sub-page also reads it to choose between aborting
  // (Estrita) and just putting the focus back.
  PaginaBancoFavorecido saida;
};

// Searched by bank code through Lista. A bank named in CriaPaginas must have a row here, because
// CriaPaginaLista dereferences the result without a test. Bank 399 has no row: its page and the
// older Bradesco one are built by their own methods. TravaContaFavorecido also walks the table to
// find the bank lookup buttons.
const PaginaLista kListas[] = {
    {1, "BB", "dbFormaLancamento", "pgFormaLancBB",
     {{"TabCreditoCCBB", "Crédito em Conta Corrente"},
      {"TabDupBancariaBB", "Liquidação de Títulos em Carteira de Cobrança"},
      {"TabTributoBB", "Tributo"}},
     "dbeCodBancoForn", "psqBancoBB1", PaginaBancoFavorecido::BancoDoBrasil},
    {33, "Santander", "dbFormaLancamentoSantander", "pgFormaLancSantander",
     {{"TabCreditoCCSantander", "Crédito em Conta Corrente"},
      {"TabDupBancariaSantander", "Liquidação de Títulos em Carteira de Cobrança"},
      {"TabTributoSantander", "Tributo"},
      {"TabIpvaSantander", "IPVA"},
      {"TabContasTributosComCodigoBarrasSantander", "Contas e Tributos com Código de Barras"}},
     "dbeCodBancoFornSantander", "psqBancoSantander1", PaginaBancoFavorecido::Simples},
    {341, "Itau", "dbFormaLancamentoItau", "pgFormaLancItau",
     {{"TabCreditoCCItau", "Crédito em Conta Corrente"},
      {"TabDupBancariaItau", "Liquidação de Títulos em Carteira de Cobrança"},
      {"TabTributoItau", "Tributo"},
      {"TabIpvaItau", "IPVA"},
      {"tbPIX", "Pix"}},
     "dbeCodBancoFornItau", "psqBancoItau1", PaginaBancoFavorecido::Simples},
    {356, "Real", "dbFormaLancamentoReal", "pgFormaLancReal",
     {{"TabCreditoCCReal", "Crédito em Conta Corrente"},
      {"TabDupBancariaReal", "Liquidação de Títulos em Carteira de Cobrança"},
      {"TabTributoReal", "Tributo"},
      {"TabIpvaReal", "IPVA"}},
     "dbeCodBancoFornReal", "psqBancoReal1", PaginaBancoFavorecido::Simples},
    {409, "Unb", "dbFormaLancamentoUnb", "pgFormaLancUnb",
     {{"TabCreditoCCUnb", "Crédito em Conta Corrente"},
      {"TabDupBancariaUnb", "Liquidação de Títulos em Carteira de Cobrança"},
      {"TabTributoUnb", "Tributo"}},
     "dbeCodBancoFornUnb", "psqBancoUnb1", PaginaBancoFavorecido::Simples},
    {745, "Ctb", "dbFormaLancamentoCtb", "pgFormaLancCtb",
     {{"TabCreditoCCCtb", "Crédito em Conta Corrente"},
      {"TabDupBancariaCtb", "Liquidação de Títulos em Carteira de Cobrança"}},
     "dbeCodBancoFornCtb", "psqBancoCtb1", PaginaBancoFavorecido::Simples},
    {237, "Bradesco", "DBCBFormaLancamentoBradesco", "pgFormaLancBradesco",
     {{"TabCreditoCCBradesco", "Crédito em Conta Corrente"},
      {"TabDupBancariaBradesco", "Liquidação de Títulos em Carteira de Cobrança"},
      {"TabTributoBradesco", "Tributo"},
      {"TabIpvaBradeco", "IPVA"},
      {"TabContasTributosComCodigoBarras", "Contas e Tributos com Código de Barras"},
      {"TabPix", "Pix"}},
     "dbeCodBancoFornBradesco", "psqBancoBradesco", PaginaBancoFavorecido::Bradesco240},
    // The kinds of these banks come from the database.
    {41, "Banrisul", "cmbBanrisulModalidade", "pgFormaLancBanrisul",
     {{"TabCreditoCCBanrisul", "Crédito em Conta Corrente"},
      {"TabDupBancariaBanrisul", "Liquidação de Títulos em Carteira de Cobrança"},
      {"TabContasTributosComCodigoBarrasBanrisul", "Contas e Tributos com Código de Barras"},
      {"TabTributoBanrisul", "Tributo"}},
     "dbeCodBancoFornBanrisul", "psqBancoBanrisul1", PaginaBancoFavorecido::Estrita},
    {422, "Safra", "cmbSafraModalidade", "pgFormaLancSafra",
     {{"TabCreditoCCSafra", "DOC / TED / Crédito em Conta"}, {"TabDupBancariaSafra", "Liquidação de cobrança"}},
     "dbeCodBancoFornSafra", "psqBancoSafra1", PaginaBancoFavorecido::Estrita},
    {637, "Sofisa", "cmbSofisaModalidade", "pgFormaLancSofisa",
     {{"TabCreditoCCSofisa", "Crédito em Conta Corrente"},
      {"TabDupBancariaSofisa", "Liquidação de Títulos em Carteira de Cobrança"},
      {"TabContasTributosComCodigoBarrasSofisa", "Contas e Tributos com Código de Barras"},
      {"TabTributoSofisa", "Tributo"},
      {"TabPixSofisa", "PIX"}},
     "dbeCodBancoFornSofisa", "psqBancoSofisa1", PaginaBancoFavorecido::Estrita},
    {756, "Sicoob", "DBLkC_ModalidadeSicoob", "pgFormaLancSicoob",
     {{"TabCreditoCCSicoob", "Crédito em Conta Corrente"},
      {"TabDupBancariaSicoob", "Liquidação de Títulos em Carteira de Cobrança"},
      {"TabContasTributosComCodigoBarrasSicoob", "Contas e Tributos com Código de Barras"},
      {"TabTributoSicoob", "Tributo"}},
     "dbeCodBancoFornSicoob", "psqBancoSicoob1", PaginaBancoFavorecido::Estrita},
};

// The PIX key kinds (Banrisul adds the bank data).
const std::vector<std::pair<const char*, const char*>> kTiposChave = {
    {"Telefone", "01"}, {"E-mail", "02"}, {"CPF/CNPJ", "03"}, {"Chave Aleatória", "04"}};

// Returns a pointer into the constant table, so it stays valid for the life of the program and
// needs no freeing. A bank without a row gives nullptr, for example 399.
const PaginaLista* Lista(int banco) {
  for (const PaginaLista& p : kListas)
    if (p.banco == banco) return &p;
  return nullptr;
}

// Null and the empty string come out alike, so callers can compare with "" without testing for
// null first. Where the difference matters the code asks IsNull on the field itself.
std::string Texto(const db::Field& f) { return f.IsNull() ? std::string() : f.AsString(); }
// The guard in front of most writes to the row: control events can also fire while the row is only
// being browsed, or before a data set is assigned, and a null pointer counts as not editing.
bool EmEdicao(const db::DataSet* d) {
  return d && (d->State() == db::DataSetState::Insert || d->State() == db::DataSetState::Edit);
}

// The service types of the CNAB 240 files ("Tipo de serviço", FINALIDADE_DOC).
const std::vector<std::pair<const char*, const char*>> kServicoItau = {
    {"Dividendos", "10"},        {"Debêntures ", "15"},
    {"Fornecedores", "20"},      {"Tributos", "22"},
    {"Salários", "30"},          {"Fundos De Investimentos", "40"},
    {"Sinistros De Seguros", "50"}, {"Despesas Viajante Em Trânsito", "60"},
    {"Representantes Autorizados", "80"}, {"Benefícios", "90"},
    {"Diversos", "98"}};

// The service types of a slip paid through Banco do Brasil, Real or Bradesco, as Itaú's.
const std::vector<std::pair<const char*, const char*>> kServicoDup = {
    {"Pagamento Fornecedores", "20"}, {"Pagamentos Diversos", "98"}, {"Tributos", "22"}};

// Bradesco's DOC/TED purposes ("Finalidade" of the payment file), in the clearing's own codes; the
// kinds decide the first nine, the others are always open.
const std::vector<std::pair<const char*, const char*>> kServicoBradesco = {
    {" Crédito em Conta", "01"},
    {"Pagamento de Aluguel/Condomínio", "02"},
    {"Pagamento de Duplicata/Títulos", "03"},
    {"Pagamento de Dividendos", "04"},
    {"Pagamento de Mensalidade Escolar", "05"},
    {"Pagamento de Salários", "06"},
    {"Pagamento a Fornecedores", "07"},
    {"Operações de Câmbios/Fundos/Bolsa de Valores", "08"},
    {"Repasse de Arrecadação/Pagamento de Tributos", "09"},
    {"Transferência Internacional em Reais", "10"},
    {"DOC para Poupança", "11"},
    {"DOC para Depósito Judicial", "12"},
    {"Pensão Alimentícia", "13"},
    {"Restituição de Imposto de Renda", "14"},
    {"Operações Seguro Habitacional - SFH", "18"},
    {"Pagamento de Operação de Crédito", "20"},
    {"Outros", "99"}};

}  // namespace

// Places controls in rows: a label over its field, left to right.
class Disposicao {
public:
  // The helper can be a short-lived local: the binding closures it queues capture the control and
  // the field name, not the helper. The form becomes the owner of each control, 'pai' is the
  // widget it is drawn on, and 'l' is the form's own list, held by reference, so closures added
  // here remain after the helper is gone.
  Disposicao(TF_Titulo_Pagar_Detalhe_Modalidade* f, QWidget* pai, std::vector<std::function<void(db::DataSource*)>>& l)
      : f_(f), pai_(pai), ligacoes_(l) {}
  ui::Label* Rotulo(const std::string& nome, const std::string& texto, int x, int y, int w) {
    auto* r = new ui::Label(f_, nome, pai_);
    r->SetCaption(texto);
    r->SetBounds(x, y, w, 14);
    return r;
  }
  // Creates the edit now and binds it later: the closure queued in ligacoes_ sets the field once a
  // data source is given to it. Until then the edit has no field. The returned pointer lets the
  // caller add exit and key handlers.
  ui::DBEdit* Campo(const std::string& nome, const std::string& campo, int x, int y, int w) {
    auto* e = new ui::DBEdit(f_, nome, pai_);
    e->SetBounds(x, y, w, 21);
    ligacoes_.push_back([e, campo](db::DataSource* s) { e->SetField(ui::BindField(s, campo)); });
    return e;
  }
  // The closure keeps 'campo' as a bare pointer, unlike Campo, which copies its string. Pass a
  // literal, or text that outlives the form; Grupo and Memo have the same rule.
  ui::DBText* Nome(const std::string& nome, const char* campo, int x, int y, int w) {
    auto* t = new ui::DBText(f_, nome, pai_);
    t->SetBounds(x, y + 2, w, 17);
    ligacoes_.push_back([t, campo](db::DataSource* s) { t->SetField(ui::BindField(s, campo)); });
    return t;
  }
  // Only draws the "..." button. The caller must give it its click, either directly or through
  // ListaConstante.
  ui::SpeedButton* Pesquisa(const std::string& nome, int x, int y) {
    auto* b = new ui::SpeedButton(f_, nome, pai_);
    b->SetCaption("...");
    b->SetBounds(x, y, 22, 21);
    return b;
  }
  // Captions and stored values are pushed in step, so item i of the group stands for Values[i].
  // With {"Física", "F"} and {"Jurídica", "J"}, the second button is the value "J" in the row.
  // Code that works by item index, such as TipoChaveChange and AplicaLayout, depends on the order
  // of 'itens'.
  ui::DBRadioGroup* Grupo(const std::string& nome, const char* titulo, const char* campo,
                          const std::vector<std::pair<const char*, const char*>>& itens, int x, int y, int w, int h,
                          int colunas = 1) {
    auto* g = new ui::DBRadioGroup(f_, nome, pai_);
    g->SetCaption(titulo);
    std::vector<std::string> textos;
    for (const auto& [t, v] : itens) {
      textos.push_back(t);
      g->Values.push_back(v);
    }
    g->SetItems(textos);
    g->SetColumns(colunas);
    g->SetBounds(x, y, w, h);
    ligacoes_.push_back([g, campo](db::DataSource* s) { g->SetField(ui::BindField(s, campo)); });
    return g;
  }
  ui::DBMemo* Memo(const std::string& nome, const char* campo, int x, int y, int w, int h) {
    auto* m = new ui::DBMemo(f_, nome, pai_);
    m->SetBounds(x, y, w, h);
    ligacoes_.push_back([m, campo](db::DataSource* s) { m->SetField(ui::BindField(s, campo)); });
    return m;
  }

private:
  TF_Titulo_Pagar_Detalhe_Modalidade* f_;
  QWidget* pai_;
  std::vector<std::function<void(db::DataSource*)>>& ligacoes_;
};

// Builds all thirteen bank pages once: eleven from the table and two by their own methods. The tab
// sheets must already exist, and the binding closures collected on the way must be complete before
// the form is bound to its rows. One grid query serves each bill sub-page, so its events are wired
// here and not per page.
void TF_Titulo_Pagar_Detalhe_Modalidade::CriaPaginas() {
  // The bar-code field grid: edits stay in memory; a value edited reaches the row when the grid
  // moves on or posts; the grid takes no new rows.
  Q_Grid.SetCachedUpdates(true);
  // The grid's rows are not written to the database by the query itself. With cached updates and
  // this update object they can be edited in memory, and SetaValorCampoBoleto carries the values
  // over to the modality row.
  Q_Grid.SetUpdateObject(&Upd_Grid);
  DS_Grid.SetDataSet(&Q_Grid);
  // Runs before the cursor leaves a line, while that line is still the current one, which is what
  // the 'false' argument needs: it writes just the current field of the grid into the row.
  Q_Grid.BeforeScroll = [this](db::DataSet&) { SetaValorCampoBoleto(false); };
  Q_Grid.AfterPost = [this](db::DataSet&) { SetaValorCampoBoleto(false); };
  // Abort raises a silent exception, so an insert started from the grid, such as moving down past
  // the last line, is cancelled without a message. The lines are the fields of the bar-code type,
  // and a line of the clerk's own would match no field.
  Q_Grid.BeforeInsert = [](db::DataSet&) { ui::Abort(); };
  // Pairs each bank code with its sheet. 237 goes with the "CNAB 240" sheet; TabBradesco and
  // TabHSBC are absent because the two calls after the loop fill them.
  const std::pair<int, ui::TabSheet*> paginas[] = {{1, TabBrasil},  {33, TabSantander}, {341, TabItau},
                                                   {356, TabReal},  {409, TabUnibanco}, {745, TabCitibank},
                                                   {237, TabBradescoCNAB240}, {41, tabBanrisul},
                                                   {422, tabSafra},  {637, tabSofisa},    {756, TbSSicoob}};
  for (const auto& [banco, pagina] : paginas) CriaPaginaLista(banco, pagina);
  CriaPaginaBradescoAntigo();
  CriaPaginaHsbc();
}

// Builds one bank's page from its table row: the kind list at the top, the favoured party, then a
// page control with one sheet per entry of 'folhas'. Everything a bank might need is created here,
// and AplicaLayout later shows, hides or enables parts by name for the kind chosen. The bank must
// have a row in kListas.
void TF_Titulo_Pagar_Detalhe_Modalidade::CriaPaginaLista(int banco, ui::TabSheet* pagina) {
  const PaginaLista& p = *Lista(banco);
  const std::string s = p.sufixo;
  Disposicao topo(this, pagina->Widget(), ligacoes_);

  // The kind list.
  topo.Rotulo("lblFormaLancamento" + s, "Forma de Lançamento", 8, 8, 140);
  // A bank with its kinds in the database gets a selector bound to the kind's code,
  // MODALIDADE_PAGAMENTO. It starts without entries; AbreListasBanco fills it when the paying bank
  // is known.
  if (BancoComListas(banco)) {
    auto* seletor = new ui::DBLookupComboBox(this, p.lista, pagina->Widget());
    seletor->SetBounds(150, 5, 420, 22);
    seletor->setMaxVisibleItems(8);
    ligacoes_.push_back([seletor](db::DataSource* f) { seletor->SetField(ui::BindField(f, "MODALIDADE_PAGAMENTO")); });
    seletor->OnChange = [this, banco](ui::Component*) { SeletorModalidadeChange(banco); };
    seletores_[banco] = seletor;
  }
  // Null for the banks served by the selector above, so a bank gets an entry in seletores_ or in
  // formas_, not in both. FormaLancamento and SeletorModalidade return nullptr for the other sort.
  auto* lista = BancoComListas(banco) ? nullptr : new ui::DBComboBox(this, p.lista, pagina->Widget());
  if (lista) {
  lista->SetStyle(ui::ComboStyle::DropDownList);
  std::vector<std::string> itens;
  for (const TFormaLancamento& f : FormasLancamento(banco)) itens.push_back(f.descricao);
  lista->SetItems(itens);
  lista->SetBounds(150, 5, 420, 22);
  // This list is bound to the caption, not to the code. The row shows its kind only when
  // DESCRICAO_MODALIDADE equals one of the list's texts, and DefineModalidadeBB also goes from
  // caption back to index, so rewording a caption affects rows already stored.
  ligacoes_.push_back([lista](db::DataSource* f) { lista->SetField(ui::BindField(f, "DESCRICAO_MODALIDADE")); });
  lista->OnChange = [this, banco](ui::Component*) { FormaLancamentoChange(banco); };
  formas_[banco] = lista;
  }

  // The favoured party: its name, then its person kind and CNPJ/CPF.
  auto* favorecido = new ui::Panel(this, "pnlFavorecido" + s, pagina->Widget());
  // The party's name and its identity data sit on two panels, so each group can be shown, hidden
  // or disabled by one panel name.
  favorecido->SetBounds(4, 32, 420, 60);
  Disposicao fv(this, favorecido->Widget(), ligacoes_);
  fv.Rotulo("lblFavorecido" + s, "Favorecido", 4, 4, 120);
  fv.Campo("dbeFavorecido" + s, "RAZAO_SOCIAL_FAVORECIDO", 4, 20, 400);
  auto* dados = new ui::Panel(this, "pnlDadosFavorecido" + s, pagina->Widget());
  dados->SetBounds(430, 32, 440, 60);
  Disposicao dd(this, dados->Widget(), ligacoes_);
  dd.Grupo("rgTipoPessoa" + s, "Tipo Pessoa", "TIPO_PESSOA_FAVORECIDO", {{"Física", "F"}, {"Jurídica", "J"}}, 4, 2, 176,
           54, 2);
  dd.Rotulo("lblCnpjCpf" + s, "CNPJ / CPF", 184, 4, 120);
  dd.Campo("dbeCnpjCpf" + s, "CNPJ_CPF_FAVORECIDO", 184, 20, 160);
  if (banco == 33) {
    auto* obs = new ui::Panel(this, "pnlObservacao", pagina->Widget());
    obs->SetBounds(4, 94, 866, 20);
    Disposicao ob(this, obs->Widget(), ligacoes_);
    ob.Rotulo("lblObservacao", "A observação do pagamento eletrônico do título segue com esta forma de lançamento.", 4,
              3, 700);
  }

  auto* controle = new ui::PageControl(this, p.controle, pagina->Widget());
  controle->SetBounds(4, 116, 868, 318);
  controle->setUsesScrollButtons(false);
  // Each name is tested from its first character. "TabContasTributosComCodigoBarrasSofisa"
  // therefore falls in the "TabContasTributos" branch and not in "TabTributo", although the word
  // Tributos occurs in it. The PIX sheets are compared whole, since "TabPix" is also the beginning
  // of "TabPixSofisa".
  for (const auto& [nome, titulo] : p.folhas) {
    auto* folha = new ui::TabSheet(this, nome, controle);
    folha->SetCaption(titulo);
    Disposicao d(this, folha->Widget(), ligacoes_);
    const std::string n = nome;
    if (n.rfind("TabCreditoCC", 0) == 0) {
      // The favoured party's account.
      d.Rotulo("lblBancoForn" + s + "1", "Banco", 8, 8, 60);
      ui::DBEdit* b = d.Campo(p.bancoFavorecido, "CODIGO_BANCO_FORNECEDOR", 8, 24, 50);
      ui::SpeedButton* psq = d.Pesquisa(p.pesquisa, 60, 24);
      d.Nome("dbtBancoCredito" + s, "BANCO_CREDITO", 88, 24, 250);
      // SaidaBancoFavorecido reads the typed text and returns false when it refuses the bank. A
      // strict page then aborts, which stops whatever was leaving the field; the other pages let
      // the exit finish and put the focus back on the bank.
      b->OnExit = [this, b, saida = p.saida](ui::Component*) {
        if (MainTable && !SaidaBancoFavorecido(*MainTable, saida, b->Text())) {
          if (saida == PaginaBancoFavorecido::Estrita) ui::Abort();
          if (b->CanFocus()) b->SetFocus();
        }
      };
      // The focus goes to the bank first, so the exit of the control the clerk came from runs
      // before the lookup opens. A cancelled lookup, or a row that is not being edited, changes
      // nothing.
      psq->OnClick = [this, b, psq](ui::Component*) {
        if (b->CanFocus()) b->SetFocus();
        const db::Value r = PesquisaBanco(false);
        if (r.IsNull() || !EmEdicao(MainTable)) return;
        F("CODIGO_BANCO_FORNECEDOR").SetValue(r);
        // Setting the field does not leave the control, so its exit is called by hand to fill what
        // depends on the bank. That handler reads the edit's text, not the field, and so relies on
        // the bound edit already showing the new value; it must come after SetValue.
        b->OnExit(psq);
      };
      // F3 does what the button does, but only while the button is enabled. Disabling the button,
      // as TravaContaFavorecido and TipoChaveBanrisulClick do, therefore closes the key as well.
      b->OnKeyDown = [psq](ui::Component*, int& k, int) {
        if (k == Qt::Key_F3 && psq->Enabled()) psq->Click();
      };
      d.Rotulo("lblAgForn" + s, "Agência", 8, 52, 60);
      d.Campo("dbAgForn" + s, "CODIGO_AGENCIA_FORNECEDOR", 8, 68, 70);
      d.Rotulo("lblDigAgForn" + s, "Dígito", 84, 52, 40);
      d.Campo("dbDigAgForn" + s, "DIGITO_AGENCIA_FORNECEDOR", 84, 68, 30);
      d.Rotulo("lblContaForn" + s, "Conta Corrente", 124, 52, 100);
      d.Campo("dbCcForn" + s, "CONTA_CORRENTE_FORNECEDOR", 124, 68, 110);
      d.Rotulo("lblDigContaForn" + s, "Dígito", 240, 52, 40);
      d.Campo("dbDigCcForn" + s, "DIGITO_CONTA_FORNECEDOR", 240, 68, 30);
      if (banco == 1) {
        auto* servico = new ui::Panel(this, "pnlTipoServPagBB", folha->Widget());
        servico->SetBounds(360, 4, 300, 110);
        Disposicao sv(this, servico->Widget(), ligacoes_);
        sv.Grupo("rgTipoServicoBB", "Tipo de Serviço", "FINALIDADE_DOC",
                 {{"Pagamento Fornecedor", "20"}, {"Pagamento de Salários", "30"}, {"Pagamentos Diversos", "98"}}, 0, 0,
                 290, 100);
      } else if (banco == 341) {
        d.Grupo("rgTipoServicoItau", "Tipo de Serviço", "FINALIDADE_DOC", kServicoItau, 360, 4, 490, 150, 2);
      } else if (banco == 237) {
        d.Grupo("rgTipoServicoBradesco", "Tipo de Serviço", "FINALIDADE_DOC", kServicoBradesco, 300, 4, 560, 290, 2);
      } else if (banco == 409) {
        d.Grupo("rgTipoServicoUnb", "Tipo de Serviço", "FINALIDADE_DOC",
                {{"Pagamento Salários", "1"}, {"Pagamento de Fornecedores", "2"}, {"Pagamento de Terceiros", "3"},
                 {"Seviços", "4"}, {"Ordem de Pagamento", "7"}, {"Cheque Administrativo", "8"}},
                360, 4, 490, 100, 2);
        d.Grupo("rgCamaraCompensacaoUnb", "Câmara de Compensação", "CODIGO_COMPENSACAO",
                {{"DOC", "1"}, {"TED", "2"}, {"TED Especial", "3"}}, 8, 100, 340, 54, 3);
      } else if (banco == 33) {
        auto* servico = new ui::Panel(this, "pnlTipoServicoSantander", folha->Widget());
        servico->SetBounds(360, 4, 300, 80);
        Disposicao sv(this, servico->Widget(), ligacoes_);
        sv.Grupo("rgTipoServicoSantander", "Tipo de Serviço", "FINALIDADE_DOC",
                 {{"Pagamento Fornecedor", "20"}, {"Pagamento de Salários", "30"}, {"Pagamentos Diversos", "98"}}, 0,
                 0, 290, 76);
        auto* tipo = new ui::Panel(this, "pnlTipoContaSantander", folha->Widget());
        tipo->SetBounds(8, 100, 300, 58);
        Disposicao tc(this, tipo->Widget(), ligacoes_);
        tc.Grupo("rgTipoContaSantander", "Tipo de Conta", "TIPO_CONTA", {{"Corrente", "1"}, {"Poupança", "2"}}, 0, 0,
                 290, 54, 2);
        auto* camara = new ui::Panel(this, "pnlCamaraCompensacaoSantander", folha->Widget());
        camara->SetBounds(8, 162, 300, 58);
        Disposicao cc(this, camara->Widget(), ligacoes_);
        cc.Grupo("rgCamaraCompensacaoSantander", "Câmara de Compensação", "CODIGO_COMPENSACAO",
                 {{"DOC", "700"}, {"TED", "018"}}, 0, 0, 290, 54, 2);
      } else if (BancoComListas(banco)) {
        // The bank's purposes, from its lists.
        const std::tuple<const char*, const char*, const char*, db::Query*> finalidades[] = {
            {"cmbFinalidadeDoc", "Finalidade DOC", "FINALIDADE_DOC", &Q_FinalidadeDocPagto},
            {"cmbCompTipoServico", "Complemento Tipo Serviço", "COMP_TIPO_SERVICO", &Q_CompTipoServicoPagto},
            {"cmbFinalidadeTed", "Finalidade TED", "FINALIDADE_TED", &Q_FinalidadeTedPagto}};
        // Each selector built moves the next one down by 40, so they stand at 4, 44 and 84. Safra
        // skips the last two before the step is added and keeps just the DOC purpose at 4, which
        // leaves room for its occurrence group at 60.
        int y = 4;
        for (const auto& [nome, rotulo, campo, lista] : finalidades) {
          if (banco == 422 && std::string(campo) != "FINALIDADE_DOC") continue;
          d.Rotulo(nome + s + "Rotulo", rotulo, 360, y, 200);
          auto* c = new ui::DBLookupComboBox(this, nome + s, folha->Widget());
          c->SetBounds(360, y + 16, 300, 22);
          // The field name is copied into a string by an initialised capture; before C++20 a name
          // from a structured binding cannot be captured plainly.
          ligacoes_.push_back([c, campo = std::string(campo)](db::DataSource* f) { c->SetField(ui::BindField(f, campo)); });
          // Remembers which query feeds this selector. AbreListasBanco goes through these pairs
          // after reopening the queries, so a selector left out here would stay without entries.
          finalidades_.emplace_back(c, lista);
          y += 40;
        }
        // The clearing channel.
        const std::vector<std::pair<const char*, const char*>> canais =
            banco == 41    ? std::vector<std::pair<const char*, const char*>>{{"DOC", "700"}, {"TED", "018"}, {"PIX", "009"}}
            : banco == 422 ? std::vector<std::pair<const char*, const char*>>{{"DOC", "01"}, {"TED", "02"}, {"CC", "03"}}
                           : std::vector<std::pair<const char*, const char*>>{{"DOC", "700"}, {"TED", "018"}};
        QWidget* pai = folha->Widget();
        int cx = 8, cy = 100;
        // Safra's channel stands on a panel of its own, so its position inside the panel starts at
        // 0, 0, while for the other banks the group is placed at 8, 100 straight on the sheet. The
        // panel is at 8, 100 too, so the group appears at the same place.
        if (banco == 422) {
          auto* painel = new ui::Panel(this, "pnlCamaraCompensacaoSafra", folha->Widget());
          painel->SetBounds(8, 100, 300, 58);
          pai = painel->Widget();
          cx = cy = 0;
        }
        Disposicao cc(this, pai, ligacoes_);
        // The codes behind the same caption depend on the bank: TED is stored as "018" for
        // Banrisul, Sofisa and Sicoob and as "02" for Safra. The number of columns follows the
        // number of channels, so they stay on one line.
        ui::DBRadioGroup* canal = cc.Grupo("rgCamaraCompensacao" + s, "Câmara de Compensação", "CODIGO_COMPENSACAO",
                                           canais, cx, cy, 300, 54, static_cast<int>(canais.size()));
        // CanalCompensacaoClick treats a bank other than 41 as Safra, so the click must not be
        // wired for Sofisa or Sicoob.
        if (banco == 41 || banco == 422) canal->OnClick = [this, banco](ui::Component*) { CanalCompensacaoClick(banco); };
        if (banco == 41) {
          // PIX: the key kind, the account kind and the key.
          auto* pix = new ui::Panel(this, "pnlPixBanrisul", folha->Widget());
          pix->SetBounds(360, 124, 500, 158);
          Disposicao px(this, pix->Widget(), ligacoes_);
          // A copy, so that the fifth kind is added for Banrisul alone. The shared list also feeds
          // Sofisa's group and must keep its four kinds.
          auto tipos = kTiposChave;
          tipos.push_back({"Dados Bancários", "05"});
          ckb_Banrisul_tipo_chave_pix =
              px.Grupo("rgTipoChavePixBanrisul", "Tipo Chave", "TIPO_CHAVE", tipos, 0, 0, 490, 50, 5);
          px.Grupo("rgTipoContaPixBanrisul", "Tipo Conta", "TIPO_CONTA",
                   {{"Conta Corrente", "01"}, {"Conta Pagamento", "02"}, {"Conta Poupança", "03"}}, 0, 52, 490, 50, 3);
          px.Rotulo("lblChavePixBanrisul", "Chave PIX", 0, 104, 100);
          edt_Banrisul_chave_pix = px.Memo("memoChavePixBanrisul", "CHAVE_PIX", 0, 120, 490, 34);
          // Two effects in order: the key's maximum length follows the kind, with the typed key
          // kept, then the account fields open or close. TipoChaveBanrisulClick reads TIPO_CHAVE
          // from the row, so it depends on the group having stored its choice by then.
          ckb_Banrisul_tipo_chave_pix->OnClick = [this](ui::Component*) {
            TipoChaveChange(ckb_Banrisul_tipo_chave_pix, edt_Banrisul_chave_pix, false);
            TipoChaveBanrisulClick();
          };
          LigaChavePix(edt_Banrisul_chave_pix);
        } else if (banco == 422) {
          d.Grupo("rgTipoDocumentoSafra", "Tipo Documento", "TIPO_DOCUMENTO",
                  {{"Duplicata", "DUP"}, {"Nota Fiscal", "NF"}, {"Recibo", "REC"}, {"NFF", "NFF"}, {"Bloqueto", "BLQ"},
                   {"Outros", "OUT"}, {"Nota Promissória", "NP"}},
                  8, 162, 340, 80, 4);
          d.Grupo("rgCodigoOcorrenciaSafra", "Ocorrência", "INDICATIVO_FORMA_PAGAMENTO",
                  {{"Inclusão", "01"}, {"Alteração", "02"}, {"Exclusão", "03"}, {"Autorização", "04"},
                   {"Bloqueio", "05"}, {"Desbloqueio", "06"}},
                  360, 60, 340, 80, 3);
        }
      } else if (banco == 745) {
        auto* filial = new ui::Panel(this, "pnlFilialCCCtb", folha->Widget());
        filial->SetBounds(8, 100, 400, 44);
        Disposicao fl(this, filial->Widget(), ligacoes_);
        fl.Rotulo("lblFilialCtb", "Filial", 0, 4, 60);
        ui::DBEdit* e = fl.Campo("dbeFilialCitiBank", "CODIGO_FILIAL", 0, 20, 50);
        ui::SpeedButton* psqFilial = fl.Pesquisa("psqFilialCitiBank", 52, 20);
        auto* nomeFilial = fl.Rotulo("lblFilialCitiBank", "", 80, 22, 250);
        // Rewrites the branch's name from the row. AplicaLayout sets the same label when the
        // layout asks for it, so the name is right on opening too, without the field having been
        // left.
        e->OnExit = [this, nomeFilial](ui::Component*) {
          nomeFilial->SetCaption(MainTable ? NomeFilialCitiBank(F("CODIGO_FILIAL").Value()) : std::string());
        };
        // The lookup writes the code as text and runs no exit. It does leave the focus on the
        // branch field, so the name label is brought up to date when the clerk leaves it.
        ListaConstante(e, psqFilial, SqlFilialCitiBank(), 1, "CODIGO_FILIAL", false);
      }
    } else if (n.rfind("TabDupBancaria", 0) == 0) {
      CriaFolhaBoleto(banco, s, folha);
    } else if (n.rfind("TabTributo", 0) == 0) {
      // The tax fields, one panel each; the kind shows those it needs.
      const std::string t = s == "Real" ? "" : s;
      d.Rotulo("lblContribuinte" + s, "Contribuinte", 8, 4, 100);
      d.Campo("dbeContribuinte" + s, "NOME_CONTRIBUINTE", 8, 20, 300);
      d.Rotulo("lblIdContribuinte" + s, "CNPJ / CPF Contribuinte", 320, 4, 150);
      d.Campo("dbeIdContribuinte" + s, "ID_CONTRIBUINTE", 320, 20, 150);
      d.Rotulo("lblCodReceita" + s, "Código Receita", 480, 4, 100);
      ui::DBEdit* receita = d.Campo("dbeCodReceita" + s, "CODIGO_RECEITA_TRIBUTO", 480, 20, 70);
      // Unibanco's GPS code comes from the constant list of the INSS codes.
      if (banco == 409) ListaConstante(receita, d.Pesquisa("psqCodPagGPSUnb", 552, 20), SqlTipoDocUnb(), 1,
                                       "CODIGO_RECEITA_TRIBUTO", true);
      // One tax field: a panel with a label and an edit. Empty names are derived from the panel's
      // by dropping "pnl": "pnlParcelaTributoBB" gives "lblParcelaTributoBB" and
      // "dbeParcelaTributoBB". Names are written out where a page departs from that pattern.
      struct Painel {
        std::string nome;
        const char* rotulo;
        const char* campo;
        std::string nomeRotulo;  // empty: lbl + the panel's word
        std::string nomeCampo;
      };
      // The order here is the order from top to bottom on the sheet, because AplicaLayout stacks
      // the visible panels in the order in which they were collected.
      const std::vector<Painel> paineis = {
          {s == "Real" ? "pnlDataExercicio" : "pnlDataExercicio" + s, "Exercício", "EXERCICIO", "lblExercicio" + t,
           "dbeExercicio" + s},
          {"pnlParcelaTributo" + s, "N° Parcela / Notificação", "NUMERO_PARCELA_NOTIFICACAO", "", ""},
          {"pnlReceitaTributo" + s, "Receita Bruta Acumulada", "VALOR_RECEITA_BRUTA_ACUMULADA", "", ""},
          {"pnlValorOutrasEntidades" + s, "Valor Outras Entidades", "VALOR_OUTRAS_ENTIDADES", "", ""},
          {"pnlIeTributo" + s, "Inscrição Estadual", "INSCRICAO_ESTADUAL", "", ""},
          {"pnlDividaAtivaTributo" + s, "Dívida Ativa / Etiqueta", "CODIGO_DIVIDA_ATIVA", "", ""},
          {"pnlFGTS" + s, "Identificador FGTS", "ID_FGTS", "", ""},
          {"pnlHonorario" + s, "Valor Honorário", "VALOR_HONORARIO", "", ""},
          {s == "Itau" ? "pnlCodigoPagamento" : "pnlCodigoPagamento" + s, "Código Pagamento", "CODIGO_PARAMETRO_PAG_INSS",
           "", "dbtCodigoPagamento" + s},
          {"pnlNumReferencia" + s, "Número Referência", "NUMERO_REFERENCIA_TRIBUTO", "lblReferenciaTributo" + t,
           "dbeReferenciaTributo" + t}};
      // All panels of this sheet in display order, hidden or not. They are all created at the same
      // height of 48; the layout spreads out those it shows.
      std::vector<ui::Panel*> fluxo;
      for (const Painel& pn : paineis) {
        // Fees, payment code and reference number are panels of Itaú's and Bradesco's tax pages only.
        const std::string campo = pn.campo;
        // Itaú, Bradesco and the banks with database lists get all three of these panels.
        // Santander, Real and Unibanco get the reference number but not the fee and the payment
        // code, and Banco do Brasil gets none of them. Layout entries for a panel that was not
        // built simply find no control.
        if ((campo == "VALOR_HONORARIO" || campo == "CODIGO_PARAMETRO_PAG_INSS" || campo == "NUMERO_REFERENCIA_TRIBUTO") &&
            s != "Itau" && s != "Bradesco" && !BancoComListas(banco) &&
            !(campo == "NUMERO_REFERENCIA_TRIBUTO" && (s == "Santander" || s == "Real" || s == "Unb")))
          continue;
        auto* painel = new ui::Panel(this, pn.nome, folha->Widget());
        painel->SetBounds(8, 48, 410, 26);
        fluxo.push_back(painel);
        Disposicao pd(this, painel->Widget(), ligacoes_);
        pd.Rotulo(pn.nomeRotulo.empty() ? "lbl" + pn.nome.substr(3) : pn.nomeRotulo, pn.rotulo, 0, 6, 190);
        ui::DBEdit* e = pd.Campo(pn.nomeCampo.empty() ? "dbe" + pn.nome.substr(3) : pn.nomeCampo, pn.campo, 194, 2, 130);
        // The payment code is the one panel with a description beside its edit; leaving the edit
        // hands the row to SaidaCodigoPagamentoInss. The comparison needs the std::string, since
        // two char pointers would be compared by address.
        if (pn.campo == std::string("CODIGO_PARAMETRO_PAG_INSS")) {
          pd.Nome("dbtDescricaoPagamento" + s, "DESCRICAO_PARAMETRO_PAG_INSS", 330, 2, 80);
          e->OnExit = [this](ui::Component*) {
            if (MainTable) SaidaCodigoPagamentoInss(*MainTable, true);
          };
        }
      }
      if (banco == 409) {
        // The kind of identifier the GPS carries, from the same list.
        auto* tipo = new ui::Panel(this, "pnlTipoDocumentoTribUnb", folha->Widget());
        tipo->SetBounds(8, 48, 410, 26);
        fluxo.push_back(tipo);
        Disposicao td(this, tipo->Widget(), ligacoes_);
        td.Rotulo("lblTipoDocUnb", "Tipo Documento", 0, 6, 190);
        ui::DBEdit* e = td.Campo("dbeTipoDocUnb", "TIPO_DOCUMENTO", 194, 2, 40);
        ListaConstante(e, td.Pesquisa("psqTipoDocUnb", 236, 2), SqlTipoDocUnb(), 3, "TIPO_DOCUMENTO", true);
      }
      auto* servico = new ui::Panel(this, "pnlTipoServicoTributo" + s, folha->Widget());
      servico->SetBounds(8, 48, 410, 26);
      fluxo.push_back(servico);
      // The vector is copied here, so a panel must be added to 'fluxo' before this line. One
      // pushed later would stay at height 48, on top of the first visible panel.
      fluxos_.push_back(fluxo);
      Disposicao sv(this, servico->Widget(), ligacoes_);
      sv.Rotulo("lblTipoServicoTributo" + s, "Tipo de Serviço", 0, 6, 190);
      sv.Campo("dbeTipoServicoTributo" + s, "FINALIDADE_DOC", 194, 2, 60);
    } else if (n.rfind("TabIpva", 0) == 0) {
      d.Rotulo("lblRenavam" + s, "Renavam", 8, 8, 80);
      d.Campo("dbeRenavam" + s, "RENAVAM", 8, 24, 120);
      d.Rotulo("lblPlaca" + s, "Placa", 140, 8, 60);
      d.Campo("dbePlaca" + s, "PLACA", 140, 24, 80);
      d.Rotulo("lblUf" + s, "UF", 230, 8, 30);
      d.Campo("dbeUf" + s, "UNIDADE_FEDERATIVA", 230, 24, 30);
      d.Rotulo("lblMunicipio" + s, "Município", 270, 8, 80);
      d.Campo("dbeMunicipio" + s, "CODIGO_MUNICIPIO", 270, 24, 80);
      auto* parcela = new ui::Panel(this, "pnlParcelaIpva" + s, folha->Widget());
      parcela->SetBounds(8, 52, 300, 44);
      Disposicao pc(this, parcela->Widget(), ligacoes_);
      pc.Rotulo("lblParcelaIpva" + s, "N° Parcela", 0, 0, 80);
      // The same column as the tax page's instalment panel. Many controls on different sheets
      // share a field of the one modality row, so a value typed on one sheet is the value the
      // others show; a kind chosen afterwards inherits it unless its defaults replace it.
      pc.Campo("dbeParcelaIpva" + s, "NUMERO_PARCELA_NOTIFICACAO", 0, 16, 60);
    } else if (n.rfind("TabContasTributos", 0) == 0) {
      // The bill's bar code, or its line in four blocks of 12 digits, read into due date and value.
      auto* modo = new ui::RadioGroup(this, "rgTipoLayoutConta" + s, folha->Widget());
      modo->SetCaption(" Tipo Lay-Out ");
      modo->SetItems({"Código de Barra", "Linha Digitável"});
      modo->SetColumns(2);
      modo->SetBounds(8, 4, 300, 54);
      // Set before the click handler is attached, so no mode change runs while the sheet is only
      // half built and the row may not be there yet.
      modo->SetItemIndex(0);
      modo->OnClick = [this, modo](ui::Component*) { AjustaEntradaCodBarra(modo->ItemIndex() == 1 ? "L" : "B"); };
      d.Rotulo("lblCodigoBarras" + s, "Código de Barras", 8, 64, 120);
      ui::DBEdit* codigo = d.Campo("dbeCodigoBarras" + s, "CODIGO_BARRA_BOLETO", 8, 80, 396);
      codigo->OnExit = [this, s](ui::Component*) { SaidaCodBarConta(s); };
      LuzLeitor(folha->Widget(), "Conta" + s, 320, 20);
      auto* apagaCodigo = new ui::SpeedButton(this, "btnApagaCodigoBarras" + s, folha->Widget());
      apagaCodigo->SetCaption("X");
      apagaCodigo->SetHint("Limpar Código de Barras");
      apagaCodigo->SetBounds(406, 80, 22, 21);
      // The edit is emptied in any state, the row's column only while the row is being edited. The
      // four blocks, the due date and the value read from the earlier code stay until another code
      // is read.
      apagaCodigo->OnClick = [this, codigo](ui::Component*) {
        codigo->SetText("");
        if (codigo->CanFocus()) codigo->SetFocus();
        if (EmEdicao(MainTable)) F("CODIGO_BARRA_BOLETO").Clear();
      };
      d.Rotulo("lblLinhaDigitavelConta" + s, "Linha Digitável", 8, 108, 120);
      std::vector<ui::DBEdit*> blocos;
      // Four edits 100 apart, at 8, 108, 208 and 308, each holding up to 12 characters. 'i' is
      // captured by value, so each edit reports its own position, counted from 0 although the
      // control and column names count from 1.
      for (int i = 0; i < 4; ++i) {
        ui::DBEdit* b = d.Campo("dbeLinDig" + std::to_string(i + 1) + s, "LINHA_DIGITAVEL_BLOCO" + std::to_string(i + 1),
                                8 + i * 100, 124, 96);
        b->SetMaxLength(12);
        b->OnExit = [this, s, i](ui::Component*) { SaidaBlocoConta(s, i); };
        blocos.push_back(b);
      }
      auto* apagaLinha = new ui::SpeedButton(this, "btnApagaLinhaDigitavel" + s, folha->Widget());
      apagaLinha->SetCaption("X");
      apagaLinha->SetHint("Limpar Linha Digitável");
      apagaLinha->SetBounds(406, 124, 22, 21);
      // Empties the four blocks and the joined line together, since both describe the same slip.
      // The bar code itself has its own clear button.
      apagaLinha->OnClick = [this, blocos](ui::Component*) {
        for (ui::DBEdit* b : blocos) b->SetText("");
        if (!EmEdicao(MainTable)) return;
        F("LINHA_DIGITAVEL_BOLETO").Clear();
        for (int i = 1; i <= 4; ++i) F(("LINHA_DIGITAVEL_BLOCO" + std::to_string(i)).c_str()).Clear();
      };
      d.Rotulo("lblVencimentoConta" + s, "Data Vencimento", 8, 152, 100);
      d.Campo("dbeVencimentoConta" + s, "DATA_VENCIMENTO_BOLETO", 8, 168, 90);
      d.Rotulo("lblPagamentoConta" + s, "Data Pagamento", 110, 152, 100);
      d.Campo("dbePagamentoConta" + s, "DATA_PAGAMENTO_BOLETO", 110, 168, 90);
      d.Rotulo("lblValorConta" + s, "Valor", 212, 152, 100);
      // Starts closed, because the value normally comes out of the code. AjustaEntradaCodBarra
      // decides afterwards whether the clerk may type it.
      d.Campo("dbeValorConta" + s, "VALOR", 212, 168, 110)->SetReadOnly(true);
    } else if (n == "tbPIX") {
      d.Grupo("cxDBRG_itau_pix", "Tipo de Pagamento", "FINALIDADE_DOC",
              {{"Dividendos", "10"}, {"Debêntures ", "15"}, {"Fornecedores", "20"}, {"Salários", "30"}}, 8, 4, 460, 56,
              4);
      cxTipoChave = d.Grupo("cxTipoChave", "Tipo Chave", "TIPO_CHAVE",
                            {{"Telefone", "01"}, {"E-mail", "02"}, {"CPF/CNPJ", "03"}, {"Chave Aleatória", "04"}}, 8,
                            64, 460, 56, 4);
      d.Rotulo("lblChavePix", "Chave PIX", 8, 126, 100);
      memoChave = d.Memo("memoChave", "CHAVE_PIX", 8, 142, 460, 40);
      // Enter is not inserted into the memo, so a key cannot pick up a line break.
      memoChave->WantReturns = false;
      memoChave->OnKeyPress = ui::KeyHandler(this, &TF_Titulo_Pagar_Detalhe_Modalidade::memoChaveKeyPress);
      memoChave->OnExit = ui::Handler(this, &TF_Titulo_Pagar_Detalhe_Modalidade::memoChaveExit);
      // The last argument makes Itaú's page empty the key when the kind changes, on the screen and
      // in the row. The Bradesco, Sofisa and Banrisul pages pass false and keep it.
      cxTipoChave->OnClick = [this](ui::Component*) { TipoChaveChange(cxTipoChave, memoChave, true); };
      d.Rotulo("lblQRCode", "Pix QR-CODE", 480, 126, 100);
      d.Memo("memoQRCode", "PIX_QRCODE", 480, 142, 370, 80);
    } else if (n == "TabPixSofisa") {
      d.Grupo("rgTipoPagamentoPixSofisa", "Tipo do Pagamento", "FINALIDADE_DOC", {{" Crédito em Conta", "01"}}, 8, 4, 460,
              44);
      ckb_Sofisa_tipo_chave_pix = d.Grupo("rgTipoChavePixSofisa", "Tipo Chave", "TIPO_CHAVE", kTiposChave, 8, 52, 460, 44, 4);
      d.Rotulo("lblChavePixSofisa", "Chave PIX", 8, 102, 100);
      edt_Sofisa_chave_pix = d.Memo("memoChavePixSofisa", "CHAVE_PIX", 8, 118, 460, 40);
      // The kind keeps the key typed.
      ckb_Sofisa_tipo_chave_pix->OnClick = [this](ui::Component*) {
        TipoChaveChange(ckb_Sofisa_tipo_chave_pix, edt_Sofisa_chave_pix, false);
      };
      // Attaches the key rules to this memo. They read the kind from the row's TIPO_CHAVE and not
      // from the group on this sheet, so one rule serves the pages that share that column.
      LigaChavePix(edt_Sofisa_chave_pix);
      d.Rotulo("lblQRCodeSofisa", "Pix QR-CODE", 480, 102, 100);
      d.Memo("memoQRCodeSofisa", "PIX_QRCODE", 480, 118, 370, 80);
    } else if (n == "TabPix") {
      d.Grupo("cxDBRG_tipo_do_pagamento", "Tipo do Pagamento", "FINALIDADE_DOC", {{" Crédito em Conta", "01"}}, 8, 4,
              460, 44);
      cxDBRG_tipo_chave_pix = d.Grupo("cxDBRG_tipo_chave_pix", "Tipo Chave", "TIPO_CHAVE",
              {{"Telefone", "01"}, {"E-mail", "02"}, {"CPF/CNPJ", "03"}, {"Chave Aleatória", "04"}}, 8, 52, 460, 56, 4);
      d.Rotulo("lblChavePixBradesco", "Chave PIX", 8, 114, 100);
      DBM_chave_pix = d.Memo("DBM_chave_pix", "CHAVE_PIX", 8, 130, 460, 40);
      DBM_chave_pix->WantReturns = false;
      // The key's rules are Itaú's, on this page's kind; the kind keeps the key typed.
      cxDBRG_tipo_chave_pix->OnClick = [this](ui::Component*) {
        TipoChaveChange(cxDBRG_tipo_chave_pix, DBM_chave_pix, false);
      };
      LigaChavePix(DBM_chave_pix);
      d.Rotulo("lblQRCodeBradesco", "Pix QR-CODE", 480, 114, 100);
      d.Memo("DBM_pix_qrcode", "PIX_QRCODE", 480, 130, 370, 80);
    }
  }
}

// Builds a slip's sub-page for any bank. The suffix, not the bank, tells pages apart: 237 comes
// here with "Bradesco" and with "BradescoAntigo". The edit and the layout group are not bound to
// the row; the text reaches it when SetarCodBarraBoleto cuts it. The grids of all these sub-pages
// look at the same Q_Grid, so it holds the paying bank's fields and must be rebuilt when type or
// layout changes.
void TF_Titulo_Pagar_Detalhe_Modalidade::CriaFolhaBoleto(int banco, const std::string& s, ui::TabSheet* folha) {
  Disposicao d(this, folha->Widget(), ligacoes_);
  // The slip: its bank, value and dates, its bar-code type and the bar code cut into the
  // type's fields.
  d.Rotulo("lblBancoBoleto" + s, "Banco", 8, 8, 60);
  ui::DBEdit* bancoBoleto = d.Campo("dbtCodBancoForn" + s, "CODIGO_BANCO_FORNECEDOR", 8, 24, 50);
  d.Nome("lblBancoForn" + s, "BANCO_CREDITO", 64, 24, 240);
  bancoBoleto->OnExit = [this, s](ui::Component*) { SaidaBancoBoleto(s); };
  d.Rotulo("lblTipoCodBarTitulo" + s, "Tipo Código de Barras", 8, 140, 140);
  ui::DBEdit* tipo = d.Campo("dbtTipoCodBar" + s, "ID_TIPO_CODBAR", 8, 156, 50);
  ui::SpeedButton* psqTipo = d.Pesquisa("psqTipoCodBar" + s, 60, 156);
  d.Rotulo("lblTipoCodBar" + s, "", 88, 159, 200);
  tipo->OnExit = [this, s](ui::Component*) { SaidaTipoCodBar(s); };
  // Opens the type lookup, limited to the types of the slip's bank. On the "BB" page a missing
  // bank sends the clerk to the bank field and aborts before the dialog is created.
  psqTipo->OnClick = [this, s, tipo, bancoBoleto](ui::Component*) {
    // Banco do Brasil's asks for the slip's bank first.
    if (s == "BB" && (!MainTable || F("CODIGO_BANCO_FORNECEDOR").IsNull())) {
      if (bancoBoleto->CanFocus()) bancoBoleto->SetFocus();
      ui::Abort();
    }
    if (tipo->CanFocus()) tipo->SetFocus();
    const db::Value r = PesquisaTipoCodBar();
    if (r.IsNull() || !EmEdicao(MainTable)) return;
    F("ID_TIPO_CODBAR").SetValue(r);
    // The lookup writes the field without leaving the edit, so the type's exit is run by hand;
    // without it the name and the grid would still be those of the former type.
    SaidaTipoCodBar(s);
  };
  tipo->OnKeyDown = [psqTipo](ui::Component*, int& k, int) {
    if (k == Qt::Key_F3 && psqTipo->Enabled()) psqTipo->Click();
  };
  auto* layout = new ui::RadioGroup(this, "rgTipoLayout" + s, folha->Widget());
  layout->SetCaption("Leiaute");
  layout->SetItems({"Código de Barra", "Linha Digitável"});
  layout->SetColumns(2);
  layout->SetBounds(8, 230, 300, 54);
  layout->SetItemIndex(0);
  // The caption over the edit names the layout chosen.
  auto* rotulo = d.Rotulo("lblCodBar" + s, "Código de Barra", 8, 186, 220);
  // A change of layout cuts the code into different fields, so the grid is rebuilt at once. The
  // text already in the edit is left alone and is not converted.
  layout->OnClick = [this, layout, rotulo](ui::Component*) {
    rotulo->SetCaption(layout->ItemIndex() == 1 ? "Linha Digitável" : "Código de Barra");
    MontaGradeBoleto();
  };
  auto* codigo = new ui::Edit(this, "edtCodBar" + s, folha->Widget());
  codigo->SetBounds(8, 202, 396, 21);
  // The clerk types at most 47 characters; what the reader puts there is kept whole.
  codigo->OnKeyPress = [codigo](ui::Component*, char16_t& k) {
    if (k >= u' ' && QString::fromStdString(codigo->Text()).size() >= 47 && !codigo->hasSelectedText()) k = 0;
  };
  codigo->OnExit = [this, s](ui::Component*) { SaidaCodBarBoleto(s); };
  LuzLeitor(folha->Widget(), s, 240, 186);
  // The clear button empties the edit only; the row keeps what was cut.
  auto* apaga = new ui::SpeedButton(this, "btnApagaCodBar" + s, folha->Widget());
  apaga->SetCaption("X");
  apaga->SetHint("Limpar");
  apaga->SetBounds(406, 202, 22, 21);
  apaga->OnClick = [codigo](ui::Component*) {
    codigo->SetText("");
    if (codigo->CanFocus()) codigo->SetFocus();
  };
  // Enter tests the slip as leaving does, then cuts the code and stays in the edit (the next
  // code may follow).
  codigo->OnKeyDown = [this, s, codigo](ui::Component*, int& k, int) {
    if (k != Qt::Key_Return && k != Qt::Key_Enter) return;
    const std::string t = QString::fromStdString(codigo->Text()).trimmed().toStdString();
    if (t.empty() || t == "!") return;
    k = 0;
    TestaCodBarDigitado(s);
    SetarCodBarraBoleto();
  };
  auto* grade = new ui::DBGrid(this, "grdCodBar" + s, folha->Widget());
  // Banco do Brasil, Real and the "CNAB 240" Bradesco page put a service-type group above the
  // grid. The suffix test keeps it off the older Bradesco page, which also passes bank 237.
  const bool servicoDup = banco == 1 || banco == 356 || (banco == 237 && s == "Bradesco");
  // The top and height are chosen together so that every grid ends at 284: 196 + 88 for Itaú, 110
  // + 174 for Safra, 100 + 184 with the service group and 8 + 276 without anything above. Change
  // both numbers of a pair together.
  grade->SetBounds(440, banco == 341 ? 196 : banco == 422 ? 110 : servicoDup ? 100 : 8, 420,
                   banco == 341 ? 88 : banco == 422 ? 174 : servicoDup ? 184 : 276);
  if (servicoDup) d.Grupo("rgTipoServicoDup" + s, "Tipo de Serviço", "FINALIDADE_DOC", kServicoDup, 440, 4, 420, 90);
  if (banco == 422) {
    d.Grupo("rgTipoDocumentoTTSafra", "Tipo Documento", "TIPO_DOCUMENTO",
            {{"Duplicata", "DUP"}, {"Nota Fiscal", "NF"}, {"Recibo", "REC"}, {"NFF", "NFF"}, {"Bloqueto", "BLQ"},
             {"Outros", "OUT"}, {"Nota Promissória", "NP"}},
            440, 4, 420, 52, 4);
    d.Grupo("rgCodigoOcorrenciaTTSafra", "Ocorrência", "INDICATIVO_FORMA_PAGAMENTO",
            {{"Inclusão", "01"}, {"Alteração", "02"}, {"Exclusão", "03"}, {"Autorização", "04"}, {"Bloqueio", "05"},
             {"Desbloqueio", "06"}},
            440, 56, 420, 52, 3);
  }
  grade->SetDataSource(&DS_Grid);
  // The field's name is read-only and its value can be edited. An edited value goes through
  // AfterPost of Q_Grid into the modality row.
  const std::tuple<const char*, const char*, int, bool> colunas[] = {
      {"DESCRICAO_CAMPO", "Campo", 170, true}, {"VALOR_CAMPO", "Valor", 220, false}};
  for (const auto& [campo, titulo, largura, leitura] : colunas) {
    auto* c = new ui::GridColumn(this, "grdCodBar" + s + campo, grade, campo);
    c->SetCaption(titulo);
    c->SetWidth(largura);
    c->SetReadOnly(leitura);
  }
  if (banco == 1 || banco == 356 || banco == 41 || banco == 637 || banco == 756) {
    auto* fgts = new ui::DBCheckBox(this, "ckPagFGTS" + s, folha->Widget());
    fgts->SetCaption("Pagamento de FGTS");
    fgts->SetBounds(240, 70, 150, 17);
    ligacoes_.push_back([fgts](db::DataSource* f) { fgts->SetField(ui::BindField(f, "PAGAMENTO_FGTS")); });
    // Ticking changes which fields the kind needs, so the click goes to FgtsChange, which runs the
    // layout again.
    fgts->OnClick = [this](ui::Component*) { FgtsChange(); };
  }
  d.Rotulo("lblValorDocumento" + s, "Valor do Documento", 8, 52, 120);
  d.Campo("dbeValorDocumento" + s, "VALOR_DOCUMENTO", 8, 68, 110);
  d.Rotulo("lblVencimentoBoleto" + s, "Vencimento", 130, 52, 90);
  d.Campo("dbeVencimentoBoleto" + s, "DATA_VENCIMENTO_BOLETO", 130, 68, 90);
  d.Rotulo("lblLinhaDigitavel" + s, "Linha Digitável", 8, 96, 120);
  d.Campo("dbeLinhaDigitavel" + s, "LINHA_DIGITAVEL_BOLETO", 8, 112, 420);
  if (banco == 341) {
    auto* pagador = new ui::Panel(this, "pnlPagadorItau", folha->Widget());
    pagador->SetBounds(440, 4, 410, 90);
    Disposicao pg(this, pagador->Widget(), ligacoes_);
    pg.Rotulo("lblPagadorItau", "Pagador", 4, 4, 100);
    pg.Campo("dbePagadorItau", "RAZAO_SOCIAL_PAGADOR", 4, 20, 390);
    pg.Rotulo("lblCnpjPagadorItau", "CNPJ / CPF", 4, 46, 100);
    pg.Campo("dbeCnpjPagadorItau", "CNPJ_CPF_PAGADOR", 4, 62, 160);
    d.Grupo("rgTipoServicoDupItau", "Tipo de Serviço", "FINALIDADE_DOC",
            {{"Pagamento Fornecedores", "20"}, {"Pagamentos Diversos", "98"}, {"Tributos", "22"}}, 440, 100, 300,
            90);
  }
}

// Wires a field and its button to a lookup over a constant list. The closures copy the SQL text
// but keep 'destino' as a bare pointer, so pass a literal. It replaces a key handler the field
// already had. Fields filled this way get no exit call, so anything that depends on the value is
// refreshed when the clerk leaves the field.
void TF_Titulo_Pagar_Detalhe_Modalidade::ListaConstante(ui::DBEdit* campo, ui::SpeedButton* botao,
                                                        const std::string& sql, int coluna, const char* destino,
                                                        bool f3SoVisivel) {
  botao->OnClick = [this, campo, sql, coluna, destino](ui::Component*) {
    if (campo->CanFocus()) campo->SetFocus();
    const db::Value r = PesquisaLista(sql, coluna);
    // Written as text; no exit runs.
    if (!r.IsNull() && EmEdicao(MainTable)) F(destino).SetAsString(r.AsString());
  };
  // With f3SoVisivel the key works only while the button is shown, so a layout that hides the
  // button also takes the lookup away from the keyboard.
  campo->OnKeyDown = [botao, f3SoVisivel](ui::Component*, int& k, int) {
    if (k == Qt::Key_F3 && (!f3SoVisivel || botao->Visible())) botao->Click();
  };
}

// Runs the general lookup dialog over a fixed SQL text, without a search word. 'coluna' counts
// from 1, as in PesquisaTipoCodBar, where ResultField 2 is the code in the second column.
db::Value TF_Titulo_Pagar_Detalhe_Modalidade::PesquisaLista(const std::string& sql, int coluna) {
  auto* dlg = ui::Form::Create<TF_PesquisaGlobal>(this);
  // Frees the dialog on every way out, including an exception from Open. It is declared right
  // after the dialog is created so that nothing can fail in between.
  struct Libera {
    TF_PesquisaGlobal* p;
    ~Libera() { ui::Free(p); }
  } libera{dlg};
  dlg->Query.Close();
  dlg->Query.SQL().SetText(sql);
  dlg->ResultField = coluna;
  dlg->WordSearch = false;
  return dlg->Open();
}

// A bank without a fixed list gives nullptr: the four with database kinds, and 399. For 237 this
// is the "CNAB 240" list whatever layout is in use; the older page keeps its own in DBComboBox1.
ui::DBComboBox* TF_Titulo_Pagar_Detalhe_Modalidade::FormaLancamento(int banco) const {
  auto i = formas_.find(banco);
  return i == formas_.end() ? nullptr : i->second;
}

// The path of a chosen kind: the caption into the row, the kind's code and defaults through
// EscolheForma, then the layout computed from the row as it now stands. Nothing happens while the
// row is only browsed.
void TF_Titulo_Pagar_Detalhe_Modalidade::FormaLancamentoChange(int banco) {
  ui::DBComboBox* lista = FormaLancamento(banco);
  if (!lista || !EmEdicao(MainTable)) return;
  // The change event can come before the control has stored its text, so the caption is pushed
  // into the row first; what follows reads the row.
  lista->UpdateRecord();
  TContextoForma c;
  c.titulo = F("SEQUENCIAL_TITULO_PAGAR").Value();
  if (F_Titulo_Pagar) {
    c.fornecedor = F_Titulo_Pagar->Q_TituloPagar.FieldByName("CODIGO_FORNECEDOR").Value();
    c.observacaoPagFor = Texto(F_Titulo_Pagar->Q_TituloPagar.FieldByName("OBSERVACAO_PAGFOR"));
  }
  // Works from the position in the list, so the items must stand in the order of FormasLancamento,
  // as CriaPaginaLista fills them. It writes to the row and returns only what the screen still has
  // to do.
  const TResultadoForma r = EscolheForma(banco, lista->ItemIndex(), *MainTable, c);
  const std::string pix = banco == 341 ? "tbPIX" : "TabPix";
  if (r.escondeCreditoItau)
    if (auto* t = Find<ui::TabSheet>("TabCreditoCCItau")) t->SetTabVisible(false);
  AjustaLayoutModalidade();
  // Done after the layout so that it has the last word: the layout sets the visibility of tabs and
  // the active page itself and could otherwise hide the PIX sheet or leave another one in front.
  if (r.ativaPix)
    if (auto* t = Find<ui::TabSheet>(pix)) {
      t->SetTabVisible(true);
      t->GetPageControl()->SetActivePage(t);
    }
}

// Rebuilds the kind's code and defaults from the caption the row already has, without touching the
// list or the layout. The caption must be in bank 1's list: an unknown one gives a negative index
// and the row stays as it is. No supplier or note is passed on.
void TF_Titulo_Pagar_Detalhe_Modalidade::DefineModalidadeBB() {
  ui::DBComboBox* lista = FormaLancamento(1);
  if (!lista || !EmEdicao(MainTable)) return;
  const int i = IndiceForma(1, Texto(F("DESCRICAO_MODALIDADE")));
  if (i >= 0) EscolheForma(1, i, *MainTable, TContextoForma{F("SEQUENCIAL_TITULO_PAGAR").Value(), {}, {}});
}

// Collects what the layout rules need from the screen and from the title, lets the function of the
// same name decide, and applies the result. The rules also write defaults into the row, so a row
// that is not being edited is left alone. The leading :: on the call is needed; without it the
// method would hide the free function.
void TF_Titulo_Pagar_Detalhe_Modalidade::AjustaLayoutModalidade() {
  if (!MainTable || !MainTable->Active() || !EmEdicao(MainTable)) return;
  TEntradaLayout e;
  e.leiaute_pagfor = leiaute_pagfor;
  // For a bank without a utility sub-page the suffix is empty, the name matches no control, and
  // the flag keeps its default.
  if (auto* g = Find<ui::RadioGroup>("rgTipoLayoutConta" + SufixoConta())) e.contaLinhaDigitavel = g->ItemIndex() == 1;
  if (ui::DBComboBox* s = FormaLancamento(33)) e.textoFormaSantander = s->Text();
  // Without an open title the title data keep their empty defaults and the layout is still
  // computed. The dialog therefore does not depend on the title's form being there.
  if (F_Titulo_Pagar && F_Titulo_Pagar->Q_TituloPagar.Active()) {
    db::Query& q = F_Titulo_Pagar->Q_TituloPagar;
    auto tx = [&q](const char* c) { return Texto(q.FieldByName(c)); };
    TTituloLayout& t = e.titulo;
    t.codigoFavorecido = q.FieldByName("CODIGO_FAVORECIDO").IsNull() ? 0 : q.FieldByName("CODIGO_FAVORECIDO").AsFloat();
    t.razaoSocialFornecedor = tx("RAZAO_SOCIAL_FORNECEDOR");
    t.tipoPessoaFornecedor = tx("TIPO_PESSOA_FORNECEDOR");
    t.cgcFornecedor = tx("CGC_FORNECEDOR");
    t.codigoEmpresaLocal = q.FieldByName("CODIGO_EMPRESA_LOCAL").Value();
    t.cgcFavorecido = tx("CGC_FAVORECIDO");
    t.razaoFavorecido = tx("RAZAO_FAVORECIDO");
    t.codigoBancoFavorecidoCce = q.FieldByName("CODIGO_BANCO_FAVORECIDO_CCE").Value();
    t.agenciaFavorecidoCce = tx("AGENCIA_FAVORECIDO_CCE");
    t.contaFavorecidoCce = tx("CONTA_FAVORECIDO_CCE");
    t.digitoAgenciaCce = tx("DIGITO_AGENCIA_CCE");
    t.digitoContaFavorecidoCce = tx("DIGITO_CONTA_FAVORECIDO_CCE");
  }
  // A query handed over as a function: it goes to the database only if the rules ask for the
  // company. A company that is not found comes back with 'existe' as the structure sets it by
  // default and with empty texts. The result is copied out before the local query closes.
  e.EmpresaLocal = [](const db::Value& empresa) {
    TEmpresaLayout r;
    db::Query q(&DataModule_Library->Database1);
    q.SQL().SetText(
        "SELECT /*PRG #6018 */ CGC, RAZAO_SOCIAL, TIPO_PESSOA FROM TALVO_FIS.EMPRESA WHERE CODIGO_EMPRESA = :codigo_empresa");
    q.ParamByName("codigo_empresa").SetValue(empresa);
    q.Open();
    if (q.IsEmpty()) return r;
    r.existe = true;
    r.razaoSocial = Texto(q.FieldByName("RAZAO_SOCIAL"));
    r.tipoPessoa = Texto(q.FieldByName("TIPO_PESSOA"));
    r.cgc = Texto(q.FieldByName("CGC"));
    return r;
  };
  const TLayoutModalidade l = ::AjustaLayoutModalidade(*MainTable, e);
  AplicaLayout(l);
  // After AplicaLayout, because this step enables the channel and clears labels for the database
  // banks on top of the general layout; the other way round the layout could undo it.
  if (l.reabreListasBanco) DefineModalidadeListaBanco();
}

// Applies a computed layout to the controls by name; names this form does not have are skipped.
// The order counts: visibility and enabling come first, then the active page and the stacking, and
// last the exits and clicks, which run code of their own. An exit that aborts leaves the steps
// after it undone.
void TF_Titulo_Pagar_Detalhe_Modalidade::AplicaLayout(const TLayoutModalidade& l) {
  for (const auto& [nome, v] : l.visivel) {
    ui::Component* c = FindComponent(nome);
    // Tab sheets are tested first because their visibility belongs to the tab, not to the widget.
    // SetVisible would act on the page's content and not on the tab that leads to it.
    if (auto* t = dynamic_cast<ui::TabSheet*>(c)) t->SetTabVisible(v);
    else if (auto* k = dynamic_cast<ui::Control*>(c)) k->SetVisible(v);
  }
  for (const auto& [nome, v] : l.habilitado)
    if (auto* k = Find<ui::Control>(nome)) k->SetEnabled(v);
  for (const auto& [nome, texto] : l.titulo) {
    // Only sheets and labels take a caption from the layout; another kind of control under that
    // name is passed over.
    ui::Component* c = FindComponent(nome);
    if (auto* t = dynamic_cast<ui::TabSheet*>(c)) t->SetCaption(texto);
    else if (auto* r = dynamic_cast<ui::Label*>(c)) r->SetCaption(texto);
  }
  for (const auto& [grupo, itens] : l.itens)
    if (auto* g = Find<ui::RadioGroup>(grupo))
      for (const auto& [i, v] : itens)
        if (QRadioButton* b = g->RadioButton(i)) b->setEnabled(v);
  for (const auto& [grupo, i] : l.itemSelecionado)
    if (auto* g = Find<ui::RadioGroup>(grupo)) g->SetItemIndex(i);
  // A hidden tab cannot usefully be the active one, so it is shown before it is selected. An empty
  // page name finds nothing and leaves the current page.
  if (auto* t = Find<ui::TabSheet>(l.paginaAtiva)) {
    t->SetTabVisible(true);
    t->GetPageControl()->SetActivePage(t);
  }
  // The tax panels the kind shows stand one under the other.
  for (const std::vector<ui::Panel*>& fluxo : fluxos_) {
    int y = 48;
    // isHidden asks whether the panel itself was hidden. isVisible would also be false while the
    // sheet or dialog around it is not on screen, and the panels would then not be placed. With
    // the first and third panels shown, they go to 48 and 74 and the hidden second takes no room.
    for (ui::Panel* p : fluxo)
      if (!p->isHidden()) {
        p->SetBounds(8, y, 410, 26);
        y += 26;
      }
  }
  // The utility sub-pages open on the bar code.
  if (l.entradaCodigoBarras) {
    // The group is unbound and keeps the mode of the former kind, so both are reset: the button to
    // item 0 and the fields to bar-code entry. A mode named in modoEntradaConta is applied further
    // down and wins.
    if (auto* g = Find<ui::RadioGroup>("rgTipoLayoutConta" + SufixoConta())) g->SetItemIndex(0);
    AjustaEntradaCodBarra("B");
  }
  if (l.saidaFilialCitibank)
    if (auto* r = Find<ui::Label>("lblFilialCitiBank"))
      r->SetCaption(NomeFilialCitiBank(F("CODIGO_FILIAL").Value()));
  for (const auto& [nome, v] : l.editavel)
    if (auto* k = Find<ui::Control>(nome)) TornaEditavelControle(k, v);
  for (const auto& [nome, n] : l.tamanhoMaximo)
    if (auto* k = Find<ui::Edit>(nome)) k->SetMaxLength(n);
  // Runs the bank field's own exit, as if the clerk had left it, so the name and whatever depends
  // on the bank follow the value the kind has just put in the row. A field without an exit handler
  // is skipped.
  if (!l.saidaBancoFavorecido.empty())
    if (auto* b = Find<ui::DBEdit>(l.saidaBancoFavorecido); b && b->OnExit) b->OnExit(b);
  // The suffix comes from the paying bank of the row, so the exit acts on the bill sub-page of the
  // page on screen.
  if (l.saidaBancoBoleto) SaidaBancoBoleto(SufixoListaBanco(BancoModalidadeAtual()));
  if (!l.modoEntradaConta.empty()) AjustaEntradaCodBarra(l.modoEntradaConta);
  if (l.cliqueTipoChaveBanrisul) TipoChaveBanrisulClick();
}

// --- the pages whose kinds come from the database ---------------------------------------------

int TF_Titulo_Pagar_Detalhe_Modalidade::BancoModalidadeAtual() const {
  // 0 stands for no bank: no row set, a closed one or an empty field. Callers compare with real
  // codes, so 0 falls through to their default case.
  if (!MainTable || !MainTable->Active() || F("CODIGO_BANCO_MODALIDADE").IsNull()) return 0;
  return static_cast<int>(F("CODIGO_BANCO_MODALIDADE").AsFloat());
}

// Reopens the four lists for the paying bank. The database and the SQL are set the first time, the
// bank on each call, so it can be called whenever the paying bank changes. The text must be in
// place before its parameter is set.
void TF_Titulo_Pagar_Detalhe_Modalidade::AbreListasBanco() {
  const db::Value banco = MainTable && MainTable->Active() ? F("CODIGO_BANCO_MODALIDADE").Value() : db::Value();
  const std::pair<db::Query*, std::string> listas[] = {{&Q_ModalidadePagFor, SqlModalidadesBanco()},
                                                       {&Q_FinalidadeDocPagto, SqlFinalidadesDocBanco()},
                                                       {&Q_CompTipoServicoPagto, SqlCompTipoServicoBanco()},
                                                       {&Q_FinalidadeTedPagto, SqlFinalidadesTedBanco()}};
  for (const auto& [q, sql] : listas) {
    q->Close();
    if (!q->GetDatabase()) q->SetDatabase(&DataModule_Library->Database1);
    if (q->SQL().Text().empty()) q->SQL().SetText(sql);
    q->ParamByName("codigo_banco").SetValue(banco);
    q->Open();
  }
  // A list's rows as key and text (its first two columns).
  auto entradas = [](db::Query& q) {
    // Copies the list into memory, so the selectors do not move the query's cursor afterwards. The
    // first column becomes the key stored in the row and the second the text shown; the SQL must
    // keep at least these two, in this order. The cursor goes back to the first row.
    std::vector<ui::DBLookupComboBox::Entry> r;
    for (q.First(); !q.Eof(); q.Next()) r.push_back({Texto(q.Fields(0)), Texto(q.Fields(1))});
    q.First();
    return r;
  };
  const auto modalidades = entradas(Q_ModalidadePagFor);
  // Each database bank's selector gets the same kinds, those of the current paying bank. That is
  // enough, since the page shown is the paying bank's, and the list is loaded again when that bank
  // changes.
  for (auto& [b, seletor] : seletores_) seletor->SetList(modalidades);
  for (auto& [c, q] : finalidades_) c->SetList(entradas(*q));
}

ui::DBLookupComboBox* TF_Titulo_Pagar_Detalhe_Modalidade::SeletorModalidade(int banco) const {
  auto i = seletores_.find(banco);
  return i == seletores_.end() ? nullptr : i->second;
}

// The counterpart of FormaLancamentoChange for the database banks. The selector stores the code;
// the caption is copied from its text, so that the row carries both, as it does for the banks with
// fixed lists.
void TF_Titulo_Pagar_Detalhe_Modalidade::SeletorModalidadeChange(int banco) {
  ui::DBLookupComboBox* seletor = SeletorModalidade(banco);
  if (!seletor || !MainTable) return;
  if (EmEdicao(MainTable)) {
    seletor->UpdateRecord();
    F("DESCRICAO_MODALIDADE").SetAsString(seletor->Text());
  }
  AjustaLayoutModalidade();
}

// Applies a new row's defaults for a database bank, then the leftovers on the screen. The rule
// receives the supplier as a lookup by column, which reads the supplier table when asked and
// returns null when the title has none. The lambda holds 'fornecedor' by reference, so it must not
// be kept after the call.
void TF_Titulo_Pagar_Detalhe_Modalidade::DefineModalidadeListaBanco() {
  const int banco = BancoModalidadeAtual();
  if (!BancoComListas(banco) || !MainTable) return;
  const db::Value fornecedor =
      F_Titulo_Pagar && F_Titulo_Pagar->Q_TituloPagar.Active() ? F_Titulo_Pagar->Q_TituloPagar.FieldByName("CODIGO_FORNECEDOR").Value()
                                                               : db::Value();
  const TDefinicaoListaBanco r = ::DefineModalidadeListaBanco(
      banco, *MainTable, V_ModalidadePagamento, [&fornecedor](const std::string& coluna) {
        return fornecedor.IsNull() ? db::Value() : BuscaCampo("TALVO_MAT.FORNECEDOR", coluna, "CODIGO_FORNECEDOR", fornecedor);
      });
  const std::string s = SufixoListaBanco(banco);
  // Three states: negative leaves the channel as the layout set it, 1 enables it, 0 disables it.
  if (r.canalHabilitado >= 0)
    if (auto* c = Find<ui::Control>("rgCamaraCompensacao" + s)) c->SetEnabled(r.canalHabilitado == 1);
  if (r.limpaCodBar)
    if (auto* e = Find<ui::Edit>("edtCodBar" + s)) e->SetText("");
  if (r.limpaRotulos)
    if (auto* l = Find<ui::Label>("lblTipoCodBar" + s)) l->SetCaption("");
  // Without this the grid would go on showing the fields of the type just taken away, because
  // MontaGradeBoleto returns early when the row has no type.
  if (r.fechaGrade) Q_Grid.Close();
  if (r.cliqueTipoChave) TipoChaveBanrisulClick();
}

// Opens or closes Banrisul's five account fields from two facts: whether the key-kind group is
// enabled and which kind the row holds. It can be called at any time, because it computes the
// state afresh; the layout, the defaults and the group's click all use it.
void TF_Titulo_Pagar_Detalhe_Modalidade::TipoChaveBanrisulClick() {
  if (!ckb_Banrisul_tipo_chave_pix || !MainTable || !MainTable->Active()) return;
  const bool editavel = ContaBanrisulEditavel(ckb_Banrisul_tipo_chave_pix->Enabled(), Texto(F("TIPO_CHAVE")));
  for (const char* c : {"dbeCodBancoFornBanrisul", "dbAgFornBanrisul", "dbDigAgFornBanrisul", "dbCcFornBanrisul",
                        "dbDigCcFornBanrisul"})
    if (auto* k = Find<ui::Control>(c)) TornaEditavelControle(k, editavel);
  // The bank's F3 asks whether this button is enabled, so button and key are closed along with the
  // fields.
  if (auto* b = Find<ui::Control>("psqBancoBanrisul1")) b->SetEnabled(editavel);
}

// Keeps the PIX fields in step with the clearing channel. For Banrisul the rule answers twice:
// 'pix' tells whether the PIX channel is chosen, and the return value whether the kind allows it.
// The panel is adjusted before the refusal is told, so the screen agrees with the row when the
// abort leaves the method.
void TF_Titulo_Pagar_Detalhe_Modalidade::CanalCompensacaoClick(int banco) {
  if (!MainTable || !MainTable->Active()) return;
  auto* canal = Find<ui::DBRadioGroup>("rgCamaraCompensacao" + SufixoListaBanco(banco));
  bool pix = false;
  bool aceito = true;
  if (banco == 41) {
    const bool habilitado = canal && canal->Enabled();
    aceito = CanalBanrisul(*MainTable, habilitado, pix);
    // While the layout keeps the channel disabled, the state of the PIX fields is the layout's
    // business and is not touched here.
    if (habilitado) {
      for (const char* c : {"pnlPixBanrisul", "rgTipoChavePixBanrisul", "rgTipoContaPixBanrisul"})
        if (auto* k = Find<ui::Control>(c)) k->SetEnabled(pix);
      if (edt_Banrisul_chave_pix) TornaEditavelControle(edt_Banrisul_chave_pix, pix);
    }
  } else {
    // Safra's channel has no PIX: a key outside the PIX transfer goes.
    if (EmEdicao(MainTable) && Texto(F("MODALIDADE_PAGAMENTO")) != "45") {
      F("CHAVE_PIX").Clear();
      F("TIPO_CHAVE").Clear();
    }
  }
  if (!aceito) {
    LibraryApplication().MessageBox(
        "Atenção: Somente é permitido PIX para Forma de Lançamento = \"Transferências via PIX\"",
        ".:: Opção Não Disponível ::.", ui::MB_ICONINFORMATION);
    ui::Abort();
  }
}

// Gives a memo the same key rules as Itaú's memoChave, but bound to this memo. The kind is read
// from the row at each key and each exit, so a kind changed in between applies without wiring
// anything again.
void TF_Titulo_Pagar_Detalhe_Modalidade::LigaChavePix(ui::DBMemo* memo) {
  memo->WantReturns = false;
  memo->OnKeyPress = [this, memo](ui::Component*, char16_t& key) {
    std::string texto = memo->Text();
    const std::string antes = texto;
    // TeclaChavePix gets the text by reference and may change both it and the key. False means the
    // key is refused; setting it to 0 keeps it out of the memo.
    if (!TeclaChavePix(MainTable ? Texto(F("TIPO_CHAVE")) : std::string(), texto, key)) {
      key = 0;
      return;
    }
    // The text is written back only when the rule changed it: replacing it sends the cursor to the
    // start, hence the move to the end, and doing so at every key would stop the clerk from typing
    // in the middle.
    if (texto != antes) {
      memo->SetText(texto);
      memo->moveCursor(QTextCursor::End);
    }
  };
  memo->OnExit = [this, memo](ui::Component*) {
    if (!MainTable) return;
    std::string erro;
    // Returns the key in the form to be stored and reports a bad one through 'erro'. On an error
    // the abort keeps the row's former key, while the memo keeps what was typed so that it can be
    // mended.
    const std::string chave = SaidaChavePix(Texto(F("TIPO_CHAVE")), memo->Text(), erro);
    if (!erro.empty()) {
      ui::MessageDlg(erro, ui::mtError, ui::mbOK);
      ui::Abort();
    }
    // Compared first, so just passing through the memo does not count as a change to the row.
    if (EmEdicao(MainTable) && chave != Texto(F("CHAVE_PIX"))) F("CHAVE_PIX").SetAsString(chave);
  };
}

// Itaú's memo follows the same steps as the key handler in LigaChavePix. A change of rule in one
// belongs in the other too.
void TF_Titulo_Pagar_Detalhe_Modalidade::memoChaveKeyPress(ui::Component*, char16_t& key) {
  const std::string tipo = MainTable ? Texto(F("TIPO_CHAVE")) : std::string();
  std::string texto = memoChave->Text();
  const std::string antes = texto;
  if (!TeclaChavePix(tipo, texto, key)) {
    key = 0;
    return;
  }
  if (texto != antes) {
    memoChave->SetText(texto);
    memoChave->moveCursor(QTextCursor::End);
  }
}

// The exit of LigaChavePix for Itaú's memo: refuse and abort, or store the cleaned key if it
// differs from the row's.
void TF_Titulo_Pagar_Detalhe_Modalidade::memoChaveExit(ui::Component*) {
  if (!MainTable) return;
  std::string erro;
  const std::string chave = SaidaChavePix(Texto(F("TIPO_CHAVE")), memoChave->Text(), erro);
  if (!erro.empty()) {
    ui::MessageDlg(erro, ui::mtError, ui::mbOK);
    ui::Abort();
  }
  if (EmEdicao(MainTable) && chave != Texto(F("CHAVE_PIX"))) F("CHAVE_PIX").SetAsString(chave);
}

// --- the slip's bar code on the bill sub-pages ---------------------------------------------

namespace {
// The suffix of the paying bank's bill sub-page ("" when the bank has none of these pages).
std::string SufixoBoleto(const db::DataSet* m, const std::string& leiaute) {
  if (!m || !m->Active() || m->FieldByName("CODIGO_BANCO_MODALIDADE").IsNull()) return {};
  const int banco = static_cast<int>(m->FieldByName("CODIGO_BANCO_MODALIDADE").AsFloat());
  // Bank 237 has two pages and the layout name picks one: "CNAB 240" goes on to the table and gets
  // "Bradesco", anything else is the older page. HSBC is answered by hand because it has no table
  // row.
  if (banco == 237 && leiaute != "CNAB 240") return "BradescoAntigo";
  if (banco == 399) return "Hsbc";
  const PaginaLista* p = Lista(banco);
  return p ? p->sufixo : std::string();
}
}  // namespace

// Finds the edit of the page in use, so the reader, the Enter key and the check before saving work
// on the same one. It returns nullptr when no paying bank is set or the bank has no bill page;
// callers must test for it.
ui::Edit* TF_Titulo_Pagar_Detalhe_Modalidade::EdicaoCodBar() const {
  const std::string s = SufixoBoleto(MainTable, leiaute_pagfor);
  return s.empty() ? nullptr : Find<ui::Edit>("edtCodBar" + s);
}

ui::RadioGroup* TF_Titulo_Pagar_Detalhe_Modalidade::LayoutCodBar() const {
  const std::string s = SufixoBoleto(MainTable, leiaute_pagfor);
  return s.empty() ? nullptr : Find<ui::RadioGroup>("rgTipoLayout" + s);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::AtualizaCodBarBoleto() {
  const std::string s = SufixoBoleto(MainTable, leiaute_pagfor);
  // With no bank for the slip, SaidaTipoCodBar would show its warning and abort. Returning here
  // lets a row without a slip be refreshed quietly.
  if (s.empty() || F("CODIGO_BANCO_FORNECEDOR").IsNull()) return;
  SaidaTipoCodBar(s);
}

// Cuts the text of the edit into the row by the pieces of the bar-code type, then shows them in
// the grid. It checks only that the slip belongs to the row's bank; length and check digits are
// tested by TestaCodBarDigitado, which callers run first where the kind asks for it. Empty text
// and "!" are ignored.
void TF_Titulo_Pagar_Detalhe_Modalidade::SetarCodBarraBoleto() {
  ui::Edit* edicao = EdicaoCodBar();
  ui::RadioGroup* layout = LayoutCodBar();
  if (!edicao || !layout || !MainTable) return;
  const std::string texto = QString::fromStdString(edicao->Text()).trimmed().toStdString();
  if (texto.empty() || texto == "!") return;
  // A bank slip's code names its bank in its first three digits (a utility's begins with 8): the
  // slip's bank of the row must be that one, or the code would be cut by another bank's pieces.
  const db::Field& bancoBoleto = F("CODIGO_BANCO_FORNECEDOR");
  const QString inicio = QString::fromStdString(texto).left(3);
  bool numerico = false;
  // A text starting "341" gives 341, and with 237 as the row's bank it is refused. One starting
  // "846" begins with 8 and is not compared, and neither is a text shorter than three characters
  // or one whose start is not a number: 'numerico' stays false for them.
  const int bancoCodigo = inicio.size() == 3 && inicio[0] != u'8' ? inicio.toInt(&numerico) : 0;
  if (numerico && !bancoBoleto.IsNull() && static_cast<int>(bancoBoleto.AsFloat()) != bancoCodigo) {
    ui::MessageDlg("Atenção! O código de barras é de um boleto do banco " + inicio.toStdString() +
                       " e o banco do boleto informado é " + std::to_string(static_cast<int>(bancoBoleto.AsFloat())) +
                       "!\nInforme o banco " + inicio.toStdString() + " no boleto ou verifique o código de barras.",
                   ui::mtError, ui::mbOK);
    if (edicao->CanFocus()) edicao->SetFocus();
    ui::Abort();
  }
  // Only after the bank has been accepted, so a refused slip does not put the row into edit mode.
  if (!EmEdicao(MainTable)) MainTable->Edit();
  // The grid follows the row whether the cut was made or refused.
  struct Grade {
    TF_Titulo_Pagar_Detalhe_Modalidade* f;
    ~Grade() { f->MontaGradeBoleto(); }
  } grade{this};
  ::SetarCodBarraBoleto(*MainTable, layout->ItemIndex() == 1 ? kLayoutLinhaDigitavel : kLayoutCodigoBarra, texto);
  // Reached only when the cut did not throw. The trimmed text is kept so that ConfereCodBarBoleto
  // can tell a slip already cut from one still to be cut.
  codBarCortado_[SufixoBoleto(MainTable, leiaute_pagfor)] = texto;
}

void TF_Titulo_Pagar_Detalhe_Modalidade::LimpaCodBarBoleto() {
  // The bill pages' edits are not bound to the row: each opening starts them empty, by bar code.
  for (ui::Component* c : Components()) {
    const std::string n = c->Name();
    if (n.rfind("edtCodBar", 0) == 0)
      if (auto* e = dynamic_cast<ui::Edit*>(c)) e->SetText("");
    // The utility sub-pages' groups also begin with "rgTipoLayout" and are left out:
    // "rgTipoLayoutBB" is reset, "rgTipoLayoutContaSofisa" is not, since the layout sets that mode
    // itself.
    if (n.rfind("rgTipoLayout", 0) == 0 && n.rfind("rgTipoLayoutConta", 0) != 0)
      if (auto* g = dynamic_cast<ui::RadioGroup*>(c)) g->SetItemIndex(0);
    if (n.rfind("lblCodBar", 0) == 0)
      if (auto* l = dynamic_cast<ui::Label*>(c)) l->SetCaption("Código de Barra");
  }
  // What was cut for the former row says nothing about the new one. If it stayed, the same text
  // typed again would be taken as already cut and would not reach the new row.
  codBarCortado_.clear();
}

// Tests the slip as typed, before anything is written to the row. It returns normally when the
// slip is good, when there is nothing to test or when the kind asks for no test; a refusal leaves
// through Abort, so code after the call can rely on not having been refused.
void TF_Titulo_Pagar_Detalhe_Modalidade::TestaCodBarDigitado(const std::string& s) {
  auto* edicao = Find<ui::Edit>("edtCodBar" + s);
  auto* layout = Find<ui::RadioGroup>("rgTipoLayout" + s);
  if (!MainTable || !MainTable->Active() || !edicao || !layout) return;
  const int banco = BancoModalidadeAtual();
  const std::string texto = edicao->Text();
  const bool vazio = QString::fromStdString(texto).trimmed().isEmpty();
  // The pages whose slip needs the slip's bank first.
  if ((banco == 41 || banco == 422 || banco == 637 || banco == 756) && !vazio) {
    auto* bancoBoleto = Find<ui::DBEdit>("dbtCodBancoForn" + s);
    // Reads the edit and not the field, so a bank that was typed but not yet stored counts as
    // given.
    if (bancoBoleto && QString::fromStdString(bancoBoleto->Text()).trimmed().isEmpty()) {
      LibraryApplication().MessageBox("Informe o banco do fornecedor/pagamento para continuar!", ".:: Advertência ::.",
                                      ui::MB_ICONEXCLAMATION);
      if (bancoBoleto->CanFocus()) bancoBoleto->SetFocus();
      ui::Abort();
    }
  }
  // Whether the slip is tested depends on bank, layout and kind together. The rule is shared with
  // ConfereCodBarBoleto and SaidaCodBarBoleto, so all three agree on which slips are checked.
  if (texto.empty() || !FormaTestaCodBarBoleto(banco, leiaute_pagfor, Texto(F("MODALIDADE_PAGAMENTO")))) return;
  const std::string erro = TestaCodBarBoleto(layout->ItemIndex() == 1 ? kLayoutLinhaDigitavel : kLayoutCodigoBarra, texto);
  if (erro.empty()) return;
  // The clerk's text stays in the edit to be mended; the row keeps what it had.
  ui::MessageDlg(erro, ui::mtError, ui::mbOK);
  if (edicao->CanFocus()) edicao->SetFocus();
  ui::Abort();
}

// Closes the gap between typing and saving: a save can be started while the edit holds text that
// neither Enter nor an exit has cut. Kinds whose slips are not tested are left alone. It may
// abort, which stops the save.
void TF_Titulo_Pagar_Detalhe_Modalidade::ConfereCodBarBoleto() {
  const std::string s = SufixoBoleto(MainTable, leiaute_pagfor);
  ui::Edit* edicao = EdicaoCodBar();
  if (s.empty() || !edicao || !MainTable->Active()) return;
  const std::string texto = QString::fromStdString(edicao->Text()).trimmed().toStdString();
  if (texto.empty() || texto == "!") return;
  if (!FormaTestaCodBarBoleto(BancoModalidadeAtual(), leiaute_pagfor, Texto(F("MODALIDADE_PAGAMENTO")))) return;
  const auto cortado = codBarCortado_.find(s);
  // Both texts are trimmed, so a difference in outer spaces does not cause a second cut.
  if (cortado != codBarCortado_.end() && cortado->second == texto) return;
  // Typed (or pasted) and never cut, or changed since: tested and cut now, before the row is stored.
  SaidaCodBarBoleto(s);
  const auto agora = codBarCortado_.find(s);
  if (agora == codBarCortado_.end() || agora->second != texto) SetarCodBarraBoleto();
}

// Loads the grid with the fields of the row's bar-code type in the chosen layout. The query gets
// its database on first use. With no type in the row it returns and the grid stays as it is, so a
// caller that removes the type must close the grid itself.
void TF_Titulo_Pagar_Detalhe_Modalidade::MontaGradeBoleto() {
  ui::RadioGroup* layout = LayoutCodBar();
  if (!layout || !MainTable || !MainTable->Active()) return;
  if (!Q_Grid.GetDatabase()) Q_Grid.SetDatabase(&DataModule_Library->Database1);
  if (F("ID_TIPO_CODBAR").IsNull()) return;
  ::MontaGradeBoleto(Q_Grid, *MainTable, layout->ItemIndex() == 1 ? kLayoutLinhaDigitavel : kLayoutCodigoBarra);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::SetaValorCampoBoleto(bool todosCampos) {
  if (MainTable) ::SetaValorCampoBoleto(*MainTable, Q_Grid, todosCampos);
}

// Leaving the slip's bank brings everything that depends on it into line: the name, the favoured
// account, the default bar-code type, then the type's name and the grid. It ends in
// SaidaTipoCodBar, which aborts when the bank is empty, so steps placed after it would not run in
// that case.
void TF_Titulo_Pagar_Detalhe_Modalidade::SaidaBancoBoleto(const std::string& s) {
  if (!MainTable) return;
  const db::Field& banco = F("CODIGO_BANCO_FORNECEDOR");
  F("BANCO_CREDITO").SetAsString(banco.IsNull() ? std::string() : BuscaCampo("TALVO_FIN.BANCO", "NOME", "CODIGO_BANCO", banco.Value()).AsString());
  // The "CNAB 240" Bradesco page tells the clerk about an unknown bank and goes back to the field,
  // but does not abort: the rest of the exit still runs.
  if (s == "Bradesco" && !banco.IsNull() && F("BANCO_CREDITO").AsString().empty()) {
    ui::MessageDlg("Banco não encontrado. Verifique!", ui::mtError, ui::mbOK);
    if (auto* e = Find<ui::DBEdit>("dbtCodBancoForn" + s); e && e->CanFocus()) e->SetFocus();
  }
  // 0 stands for an empty bank in the comparison with NovoCodBanco. The tests below also ask for a
  // non-null bank, so emptying the field does not count as changing to another bank.
  const double codigo = banco.IsNull() ? 0 : banco.AsFloat();
  // The slip's bank takes the place of the favoured party's: the agency and account the row held
  // belong to that other bank and would stand beside the slip's bank.
  if (!banco.IsNull() && codigo != NovoCodBanco && EmEdicao(MainTable))
    for (const char* c : {"CODIGO_AGENCIA_FORNECEDOR", "DIGITO_AGENCIA_FORNECEDOR", "CONTA_CORRENTE_FORNECEDOR",
                          "DIGITO_CONTA_FORNECEDOR"})
      if (!F(c).IsNull()) F(c).Clear();
  // Example: the dialog opened with bank 237 and the clerk types 341. The account fields are
  // cleared, the default type of 341 is looked up and NovoCodBanco becomes 341. Leaving the field
  // again with 341 then keeps a type the clerk has chosen since.
  if ((!banco.IsNull() && codigo != NovoCodBanco) || F("ID_TIPO_CODBAR").IsNull()) {
    const double padrao = banco.IsNull() ? 0 : TipoCodBarPadrao(codigo);
    // Must come after the account fields are cleared, because that test compares with the former
    // bank.
    NovoCodBanco = codigo;
    // A bank without a default type gives no positive number, and the row keeps the type it had.
    if (padrao > 0 && EmEdicao(MainTable)) F("ID_TIPO_CODBAR").SetAsFloat(padrao);
  }
  SaidaTipoCodBar(s);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::SaidaTipoCodBar(const std::string& s) {
  if (!MainTable) return;
  if (F("CODIGO_BANCO_FORNECEDOR").IsNull()) {
    LibraryApplication().MessageBox("Informe o banco do fornecedor/pagamento para continuar!", ".:: Advertência ::.",
                                    ui::MB_ICONEXCLAMATION);
    if (auto* e = Find<ui::DBEdit>("dbtCodBancoForn" + s); e && e->CanFocus()) e->SetFocus();
    ui::Abort();
  }
  std::string nome;
  if (!F("ID_TIPO_CODBAR").IsNull()) {
    // A type of another bank shows no name; its grid is built all the same.
    db::Query q(&DataModule_Library->Database1);
    // The type is looked up together with the slip's bank, so the name appears only when the two
    // belong together.
    q.SQL().SetText("SELECT /*PRG #6018 */ DESCRICAO FROM TALVO_FIN.TIPO_CODBAR WHERE ID_TIPO_CODBAR = :TIPO AND CODIGO_BANCO = :BANCO");
    q.ParamByName("TIPO").SetValue(F("ID_TIPO_CODBAR").Value());
    q.ParamByName("BANCO").SetValue(F("CODIGO_BANCO_FORNECEDOR").Value());
    q.Open();
    nome = q.IsEmpty() ? std::string() : q.Fields(0).AsString();
  }
  if (auto* l = Find<ui::Label>("lblTipoCodBar" + s)) l->SetCaption(nome);
  MontaGradeBoleto();
}

// Lookup over the bar-code types of the slip's bank, with the word typed by the clerk in
// :WordSearch. The result is the second column, the type's code. With no bank in the row the
// comparison matches nothing and the list is empty.
db::Value TF_Titulo_Pagar_Detalhe_Modalidade::PesquisaTipoCodBar() {
  auto* dlg = ui::Form::Create<TF_PesquisaGlobal>(this);
  struct Libera {
    TF_PesquisaGlobal* p;
    ~Libera() { ui::Free(p); }
  } libera{dlg};
  dlg->Query.Close();
  dlg->Query.SQL().SetText(
      "SELECT /*PRG #6018 */ T.DESCRICAO \"Descrição\", T.ID_TIPO_CODBAR \"Código\" FROM TALVO_FIN.TIPO_CODBAR T"
      " WHERE T.CODIGO_BANCO = :BANCO AND T.DESCRICAO LIKE :WordSearch");
  dlg->Query.ParamByName("BANCO").SetValue(F("CODIGO_BANCO_FORNECEDOR").Value());
  dlg->ResultField = 2;
  dlg->WordSearch = true;
  return dlg->Open();
}

namespace {
int BancoModalidade(const db::DataSet* m) {
  if (!m || !m->Active() || m->FieldByName("CODIGO_BANCO_MODALIDADE").IsNull()) return 0;
  return static_cast<int>(m->FieldByName("CODIGO_BANCO_MODALIDADE").AsFloat());
}
// Focus is set only where it can be taken: asking a hidden or disabled control for it is avoided,
// and null is accepted so that a Find result can be passed straight in.
void Foca(ui::Control* c) {
  if (c && c->CanFocus()) c->SetFocus();
}
}  // namespace

// Leaving the bar-code edit. The test comes first and aborts on a refusal, so what follows works
// on a slip that passed or that the kind does not test.
void TF_Titulo_Pagar_Detalhe_Modalidade::SaidaCodBarBoleto(const std::string& s) {
  auto* edicao = Find<ui::Edit>("edtCodBar" + s);
  auto* layout = Find<ui::RadioGroup>("rgTipoLayout" + s);
  if (!MainTable || !MainTable->Active() || !edicao || !layout) return;
  const int banco = BancoModalidade(MainTable);
  const std::string texto = edicao->Text();
  TestaCodBarDigitado(s);
  const int l = layout->ItemIndex() == 1 ? kLayoutLinhaDigitavel : kLayoutCodigoBarra;
  if (!texto.empty() && FormaTestaCodBarBoleto(banco, leiaute_pagfor, Texto(F("MODALIDADE_PAGAMENTO")))) {
    if (banco == 33) {
      // A bar code is stored as typed. A typed line is first turned into its bar code, so that
      // CODIGO_BARRA_BOLETO holds the same form whichever way the slip was entered.
      std::string codigo = texto;
      if (l == kLayoutLinhaDigitavel) LinhaDigitavelParaCodBarra(texto, codigo);
      if (!EmEdicao(MainTable)) MainTable->Edit();
      F("CODIGO_BARRA_BOLETO").SetAsString(codigo);
    }
  }
  // A typed line is cut as soon as it is left; a bar code waits for Enter (the end of a scan).
  if (l == kLayoutLinhaDigitavel) SetarCodBarraBoleto();
}

// These five suffixes are those of the table rows that have a "TabContasTributos" sub-page. A bank
// given such a sub-page must be added here too, or its entry modes and the reader will not find
// its fields. 237 counts only with the "CNAB 240" layout.
std::string TF_Titulo_Pagar_Detalhe_Modalidade::SufixoConta() const {
  switch (BancoModalidade(MainTable)) {
    case 33: return "Santander";
    case 237: return leiaute_pagfor == "CNAB 240" ? "Bradesco" : "";
    case 41: return "Banrisul";
    case 637: return "Sofisa";
    case 756: return "Sicoob";
  }
  return {};
}

// Opens one way of entering the bill and closes the other. The rule sees the mode, the code
// already in the row and the title's issue date, and answers with four read-only flags; when it
// gives no answer the fields keep their state.
void TF_Titulo_Pagar_Detalhe_Modalidade::AjustaEntradaCodBarra(const std::string& modo) {
  const std::string s = SufixoConta();
  if (s.empty()) return;
  const auto e = ::AjustaEntradaCodBarra(BancoModalidade(MainTable), modo, Texto(F("CODIGO_BARRA_BOLETO")),
                                         EmissaoTituloAtual());
  if (!e) return;
  if (auto* c = Find<ui::DBEdit>("dbeCodigoBarras" + s)) c->SetReadOnly(e->codigoSomenteLeitura);
  for (int i = 1; i <= 4; ++i)
    if (auto* b = Find<ui::DBEdit>("dbeLinDig" + std::to_string(i) + s)) b->SetReadOnly(e->blocosSomenteLeitura);
  if (auto* v = Find<ui::DBEdit>("dbeVencimentoConta" + s)) v->SetReadOnly(e->vencimentoSomenteLeitura);
  if (auto* v = Find<ui::DBEdit>("dbeValorConta" + s)) v->SetReadOnly(e->valorSomenteLeitura);
}

// Reads the row's bar code, not the edit, so a caller must store the code first, as
// SaidaBlocoConta does. An empty code changes nothing. Otherwise the blocks, the joined line and
// the value are overwritten with what the code carries.
void TF_Titulo_Pagar_Detalhe_Modalidade::SaidaCodBarConta(const std::string& s) {
  if (!MainTable || !MainTable->Active()) return;
  const std::string codigo = Texto(F("CODIGO_BARRA_BOLETO"));
  if (codigo.empty()) return;
  TCodBarFEBRABAN r;
  DecodificaCodBarFEBRABAN(codigo, r);
  if (!EmEdicao(MainTable)) MainTable->Edit();
  // Not every bill carries a due date. Without one the row keeps its own, and the last line of the
  // method leaves the field open so that the clerk can type it; with one the field is closed.
  if (r.DataVencimento > 0) F("DATA_VENCIMENTO_BOLETO").SetAsDateTime(r.DataVencimento);
  const std::string blocos[4] = {r.linhaDigitavelBloco1, r.linhaDigitavelBloco2, r.linhaDigitavelBloco3,
                                 r.linhaDigitavelBloco4};
  for (int i = 0; i < 4; ++i) F(("LINHA_DIGITAVEL_BLOCO" + std::to_string(i + 1)).c_str()).SetAsString(blocos[i]);
  F("LINHA_DIGITAVEL_BOLETO").SetAsString(r.LinhaDigitavel());
  // Rounded to cents before it is stored, so that the amount compares cleanly with values kept to
  // two decimals.
  const double valor = db::DecimalRound(r.Valor(), 2);
  F("VALOR").SetAsFloat(valor);
  if (s == "Santander") F("VALOR_DOCUMENTO").SetAsFloat(valor);
  if (auto* v = Find<ui::DBEdit>("dbeVencimentoConta" + s)) v->SetReadOnly(r.DataVencimento > 0);
}

// Works in typed-line mode only; in bar-code mode the blocks are results, and leaving them checks
// nothing. The blocks are read from the edits, so text not yet stored counts as well.
void TF_Titulo_Pagar_Detalhe_Modalidade::SaidaBlocoConta(const std::string& s, int i) {
  auto* modo = Find<ui::RadioGroup>("rgTipoLayoutConta" + s);
  if (!MainTable || !MainTable->Active() || !modo || modo->ItemIndex() != 1) return;
  std::string blocos[4];
  ui::DBEdit* edits[4] = {};
  for (int k = 0; k < 4; ++k) {
    edits[k] = Find<ui::DBEdit>("dbeLinDig" + std::to_string(k + 1) + s);
    if (edits[k]) blocos[k] = QString::fromStdString(edits[k]->Text()).trimmed().toStdString();
  }
  // Checks block 'i' in the light of the others, since a block can be refused because the first is
  // still empty. The reason decides the message, its severity and where the focus goes.
  const RecusaBloco recusa = TestaBlocoLinhaDigitavel(blocos, i);
  if (recusa != RecusaBloco::Nenhuma) {
    // Sofisa's and Banrisul's pages send the clerk to the start of the code.
    const bool inicio = s == "Sofisa" || s == "Banrisul";
    // By default the clerk goes back to the block just left. On the Sofisa and Banrisul pages a
    // missing first block leads to the bar-code field instead, and a wrong check digit to the
    // first block.
    ui::Control* foco = edits[i];
    if (recusa == RecusaBloco::SemBloco1 && inicio) foco = Find<ui::DBEdit>("dbeCodigoBarras" + s);
    if (recusa == RecusaBloco::Digito && inicio) foco = edits[0];
    ui::MessageDlg(MensagemRecusaBloco(recusa), recusa == RecusaBloco::Digito ? ui::mtError : ui::mtWarning, ui::mbOK);
    Foca(foco);
    ui::Abort();
  }
  // Empty until the four blocks are complete, so leaving the first ones only checks them. Once
  // complete, the code goes into the row and is decoded like a scanned one, which also writes the
  // blocks back from it.
  const std::string codigo = CodBarDosBlocos(blocos);
  if (codigo.empty()) return;
  if (!EmEdicao(MainTable)) MainTable->Edit();
  F("CODIGO_BARRA_BOLETO").SetAsString(codigo);
  SaidaCodBarConta(s);
}

// --- the serial bar-code reader ---------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe_Modalidade::LuzLeitor(QWidget* pai, const std::string& s, int x, int y) {
  auto* luz = new ui::Label(this, "ComLed" + s, pai);
  luz->SetCaption("●");
  luz->SetBounds(x, y, 14, 14);
  auto* rotulo = new ui::Label(this, "lblLeitor" + s, pai);
  rotulo->SetBounds(x + 16, y, 180, 14);
  // Collected so that LuzesLeitor can change every page's light at once. The port may be in any
  // state while the page is built, so the light also takes its first state from it here.
  luzes_.emplace_back(luz, rotulo);
  const bool aberta = ComPortLeitor.Aberta();
  luz->SetColor(aberta ? QColor(Qt::green) : ui::ReadOnlyColor());
  rotulo->SetCaption(aberta ? "Leitor CodBar ativado" : "Leitor CodBar desativado");
}

// The lights do not watch the port: whoever opens or closes it must call this with the new state,
// as ConectaLeitor and B_LeitorClick do.
void TF_Titulo_Pagar_Detalhe_Modalidade::LuzesLeitor(bool aberta) {
  for (auto& [luz, rotulo] : luzes_) {
    luz->SetColor(aberta ? QColor(Qt::green) : ui::ReadOnlyColor());
    rotulo->SetCaption(aberta ? "Leitor CodBar ativado" : "Leitor CodBar desativado");
  }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::ConectaLeitor() {
  try {
    // Closed before the parameters are read, so the port is free to be opened with new settings,
    // and a workstation without a reader ends with it closed.
    if (ComPortLeitor.Aberta()) ComPortLeitor.Fecha();
    db::Query q(&DataModule_Library->Database1);
    q.SQL().SetText(
        "SELECT /*PRG #6018 */ * FROM TALVO_PCP.PARAMETRO_BALANCA WHERE codigo_empresa = :codigo_empresa"
        " AND estacao = :estacao");
    q.ParamByName("codigo_empresa").SetAsFloat(static_cast<double>(EmpresaAtual()));
    // The station's name is compared in upper case, so the parameter row must hold it that way.
    q.ParamByName("estacao").SetAsString(QString::fromStdString(NomeEstacao()).toUpper().toStdString());
    q.Open();
    // A workstation without a reader row, or whose row names no port, has no reader.
    if (q.IsEmpty() || QString::fromStdString(Texto(q.FieldByName("PORTA_LEITOR"))).trimmed().isEmpty()) {
      LuzesLeitor(false);
      return;
    }
    auto numero = [&q](const char* c) { return q.FieldByName(c).IsNull() ? 0.0 : q.FieldByName(c).AsFloat(); };
    sys::AplicaParametros(ComPortLeitor.Configuracao, Texto(q.FieldByName("PORTA_LEITOR")), numero("BITS_SEGUNDOS_LEITOR"),
                          numero("BITS_DADOS_LEITOR"), numero("BITS_PARADA_LEITOR"),
                          Texto(q.FieldByName("PARIDADE_LEITOR")), Texto(q.FieldByName("CONTROLE_FLUXO_LEITOR")));
    // No start mark, and CR LF as the end. It is set before the port opens, so the first scan
    // already arrives as one whole line.
    ComPortLeitor.DefinePacote("", "\r\n");
    ComPortLeitor.Abre();
  } catch (const std::exception&) {
    // Not told on opening: most rows are typed, not read. The lights show the reader off, and
    // "Leitor" says what is wrong when the clerk turns to the reader.
  }
  // Asks the port itself, so the lights are right whether opening succeeded or an exception was
  // swallowed above.
  LuzesLeitor(ComPortLeitor.Aberta());
}

void TF_Titulo_Pagar_Detalhe_Modalidade::AvisaLeitorFechado() {
  ui::MessageDlg("Problemas ao abrir conexão com o leitor de CodBar!\rVerifique as suas configurações no cadastro "
                 "de parâmetros ou no botão \"Leitor\" desta Tela!",
                 ui::mtError, ui::mbOK);
}

// Receives one scan and puts it in the right field without decoding it. Kind "11" goes to the
// utility sub-page's bar code if the paying bank has one; every other case, including kind "11" at
// a bank without that sub-page, goes to the bill page's edit. The clerk is told only when neither
// exists.
void TF_Titulo_Pagar_Detalhe_Modalidade::ComDataPacketLeitorPacket(const std::string& pacote) {
  if (!MainTable || !MainTable->Active()) return;
  const std::string texto = QString::fromStdString(pacote).trimmed().toStdString();
  const bool contas = Texto(F("MODALIDADE_PAGAMENTO")) == "11";
  // The field of the paying bank's page: the utility sub-page's for kind 11 where the bank has one.
  ui::Edit* campo = nullptr;
  const std::string conta = contas ? SufixoConta() : std::string();
  if (!conta.empty()) campo = Find<ui::DBEdit>("dbeCodigoBarras" + conta);
  if (!campo) campo = EdicaoCodBar();
  if (!campo) {
    ui::MessageDlg("Atenção!\rInforme o Banco da Modalidade para Ler o Codbar!", ui::mtError, ui::mbOK);
    return;
  }
  // As read, whole: no handler runs; Enter or leaving the field decodes it.
  auto* linha = static_cast<QLineEdit*>(campo);
  // Qt's setText cuts the text at the maximum length, so the limit is raised to Qt's default
  // first. setText also clears the modified mark, which is set again so that the text counts as an
  // edit still to be stored.
  linha->setMaxLength(32767);
  linha->setText(QString::fromStdString(texto));
  linha->setModified(true);
}

// The port is closed before the dialog opens and tried again after it, with whatever the
// configuration then holds. An exception is only swallowed: success is judged by whether the port
// is open at the end.
void TF_Titulo_Pagar_Detalhe_Modalidade::B_LeitorClick(ui::Component*) {
  try {
    if (ComPortLeitor.Aberta()) ComPortLeitor.Fecha();
    auto* d = ui::Form::Create<TF_ConfiguraLeitor>(this, ComPortLeitor.Configuracao);
    struct Libera {
      ui::Component* f;
      ~Libera() { ui::Free(f); }
    } libera{d};
    d->ShowModal();
    if (!ComPortLeitor.Aberta()) ComPortLeitor.Abre();
  } catch (const std::exception&) {
    // The port stays closed: the lights and the message below tell.
  }
  LuzesLeitor(ComPortLeitor.Aberta());
  if (!ComPortLeitor.Aberta()) AvisaLeitorFechado();
}

// --- PIX key kinds, FGTS boxes and the supplier update ------------------------------------------

void TF_Titulo_Pagar_Detalhe_Modalidade::TipoChaveChange(ui::DBRadioGroup* tipo, ui::DBMemo* chave, bool limpa) {
  if (!tipo || !chave) return;
  // Phone and CPF/CNPJ 14, e-mail 77, a random key (or none chosen) 40.
  const int i = tipo->ItemIndex();
  // Goes by position, so the groups must keep the order phone, e-mail, CPF/CNPJ, random key. Index
  // 1 gives 77; index 3, Banrisul's fifth kind at index 4 and no choice at -1 all give 40.
  chave->SetMaxLength(i == 0 || i == 2 ? 14 : i == 1 ? 77 : 40);
  if (limpa) {
    chave->SetText("");
    if (MainTable && EmEdicao(MainTable)) F("CHAVE_PIX").Clear();
  }
}

// The contributor type is forced only on a row being inserted and only when the box is ticked. A
// stored row keeps its own type, and unticking does not put a former one back. The layout runs in
// either case.
void TF_Titulo_Pagar_Detalhe_Modalidade::FgtsChange() {
  if (!MainTable || !EmEdicao(MainTable)) return;
  const db::Field& fgts = F("PAGAMENTO_FGTS");
  if (MainTable->State() == db::DataSetState::Insert && !fgts.IsNull() && fgts.AsString() == "1")
    F("TIPO_CONTRIBUINTE").SetAsInteger(2);
  AjustaLayoutModalidade();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::B_AtualizaCadFornClick(ui::Component*) {
  if (!MainTable || !MainTable->Active()) return;
  if (ui::MessageDlg("Confirma a atualização dos dados referente \r a banco, agência e conta-corrente no cadastro do "
                     "fornecedor?",
                     ui::mtInformation, ui::mbYes | ui::mbNo) != ui::mrYes)
    return;
  // Null when the title's form is not there. In the PIX branch the update then matches no
  // supplier, because a comparison with null is not true in SQL.
  const db::Value fornecedor =
      F_Titulo_Pagar ? F_Titulo_Pagar->Q_TituloPagar.FieldByName("CODIGO_FORNECEDOR").Value() : db::Value();
  const int banco = F("CODIGO_BANCO_MODALIDADE").IsNull() ? 0 : static_cast<int>(F("CODIGO_BANCO_MODALIDADE").AsFloat());
  const std::string forma = Texto(F("MODALIDADE_PAGAMENTO"));
  try {
    // PIX kinds of these four banks pay by key, so the key goes to the supplier; every other
    // combination sends the bank account. The key is checked before the update, so a bad one does
    // not reach the supplier.
    if ((banco == 341 || banco == 237 || banco == 41 || banco == 637) && (forma == "45" || forma == "47")) {
      const std::string erro = ErroChavePix(Texto(F("TIPO_CHAVE")), Texto(F("CHAVE_PIX")));
      if (!erro.empty()) {
        ui::MessageDlg(erro, ui::mtError, ui::mbOK);
        ui::Abort();
      }
      db::Query q(&DataModule_Library->Database1);
      q.SQL().SetText(
          "UPDATE /*PRG #6018 */ TALVO_MAT.FORNECEDOR SET TIPO_CHAVE = :TIPO_CHAVE, CHAVE_PIX = :CHAVE_PIX"
          " WHERE CODIGO_FORNECEDOR = :FORNECEDOR");
      q.ParamByName("TIPO_CHAVE").SetValue(F("TIPO_CHAVE").Value());
      q.ParamByName("CHAVE_PIX").SetValue(F("CHAVE_PIX").Value());
      q.ParamByName("FORNECEDOR").SetValue(fornecedor);
      q.ExecSQL();
    } else {
      AtualizaContaFornecedor(*MainTable, fornecedor);
    }
  } catch (...) {
    ui::MessageDlg("Não foi possível atualizar os dados no cad. do forncedor!", ui::mtWarning, ui::mbOK);
    ui::Abort();
  }
}

// --- the older Bradesco and HSBC pages ------------------------------------------------------------

namespace {
// A kind list whose entries lay the page out: bound to the kind's caption, picked with the mouse only.
ui::DBComboBox* ListaPropria(TF_Titulo_Pagar_Detalhe_Modalidade* f, const char* nome, QWidget* pai,
                             const std::vector<TFormaLancamento>& formas,
                             std::vector<std::function<void(db::DataSource*)>>& ligacoes) {
  // Built like the fixed lists of CriaPaginaLista, with the same binding to the caption, but the
  // caller attaches its own change handler. The items follow the order of 'formas', which those
  // handlers index by position.
  auto* lista = new ui::DBComboBox(f, nome, pai);
  lista->SetStyle(ui::ComboStyle::DropDownList);
  std::vector<std::string> itens;
  for (const TFormaLancamento& x : formas) itens.push_back(x.descricao);
  lista->SetItems(itens);
  lista->SetBounds(150, 5, 420, 22);
  ligacoes.push_back([lista](db::DataSource* s) { lista->SetField(ui::BindField(s, "DESCRICAO_MODALIDADE")); });
  lista->OnKeyDown = [](ui::Component*, int& k, int) { k = 0; };
  lista->OnKeyPress = [](ui::Component*, char16_t& k) { k = 0; };
  return lista;
}
}  // namespace

// Builds the older Bradesco page: its kind list, the favoured party and five sub-pages. It has its
// own code because its kinds are laid out by LayoutBradescoAntigo and not by the table. Its slip's
// sub-page comes from CriaFolhaBoleto, and thus shares the bar-code handling of the other banks.
void TF_Titulo_Pagar_Detalhe_Modalidade::CriaPaginaBradescoAntigo() {
  const std::string s = "BradescoAntigo";
  QWidget* pagina = TabBradesco->Widget();
  Disposicao topo(this, pagina, ligacoes_);
  topo.Rotulo("lblFormaLancamento" + s, "Forma de Lançamento", 8, 8, 140);
  DBComboBox1 = ListaPropria(this, "DBComboBox1", pagina, FormasBradescoAntigo(), ligacoes_);
  DBComboBox1->OnChange = ui::Handler(this, &TF_Titulo_Pagar_Detalhe_Modalidade::DBComboBox1Change);
  topo.Rotulo("lblValor" + s, "Valor", 580, 8, 60);
  topo.Campo("dbeValor" + s, "VALOR", 620, 5, 110);
  // The favoured party: a name makes it a person until the clerk says otherwise.
  topo.Rotulo("lblFavorecido" + s, "Favorecido", 8, 34, 120);
  ui::DBEdit* nome = topo.Campo("DBEdit32", "RAZAO_SOCIAL_FAVORECIDO", 8, 50, 400);
  nome->OnExit = [this](ui::Component*) {
    if (EmEdicao(MainTable) && !Texto(F("RAZAO_SOCIAL_FAVORECIDO")).empty()) F("TIPO_PESSOA_FAVORECIDO").SetAsString("F");
  };
  topo.Grupo("rgTipoPessoa" + s, "Tipo Pessoa", "TIPO_PESSOA_FAVORECIDO", {{"Física", "F"}, {"Jurídica", "J"}}, 416, 30, 184,
             48, 2);
  topo.Rotulo("lblCnpjCpf" + s, "CNPJ / CPF", 604, 34, 120);
  topo.Campo("dbeCnpjCpf" + s, "CNPJ_CPF_FAVORECIDO", 604, 50, 160);

  auto* controle = new ui::PageControl(this, "PageControl2", pagina);
  controle->SetBounds(4, 84, 868, 350);
  controle->setUsesScrollButtons(false);
  // Sheets get their tab position from the order of these calls, so the blocks below must stay in
  // sequence.
  auto folha = [&](const char* nome, const char* titulo) {
    auto* f = new ui::TabSheet(this, nome, controle);
    f->SetCaption(titulo);
    return f;
  };
  // The favoured party's account, on each sub-page that pays one.
  auto conta = [&](Disposicao& d, const std::string& w, int y) {
    d.Rotulo("lblBancoContaForn" + w, "Banco", 8, y, 60);
    ui::DBEdit* b = d.Campo("dbeCodBancoForn" + w, "CODIGO_BANCO_FORNECEDOR", 8, y + 16, 50);
    d.Nome("dbtBancoCredito" + w, "BANCO_CREDITO", 64, y + 16, 250);
    b->OnExit = [this, b](ui::Component*) {
      // The quiet form of the check: its result is ignored, so an unknown bank neither holds the
      // focus nor aborts.
      if (MainTable) SaidaBancoFavorecido(*MainTable, PaginaBancoFavorecido::Quieta, b->Text());
    };
    d.Rotulo("lblAgForn" + w, "Agência", 8, y + 42, 60);
    d.Campo("dbAgForn" + w, "CODIGO_AGENCIA_FORNECEDOR", 8, y + 58, 70);
    d.Rotulo("lblDigAgForn" + w, "Dígito", 84, y + 42, 40);
    d.Campo("dbDigAgForn" + w, "DIGITO_AGENCIA_FORNECEDOR", 84, y + 58, 30);
    d.Rotulo("lblContaForn" + w, "Conta Corrente", 124, y + 42, 100);
    d.Campo("dbCcForn" + w, "CONTA_CORRENTE_FORNECEDOR", 124, y + 58, 110);
    d.Rotulo("lblDigContaForn" + w, "Dígito", 240, y + 42, 40);
    d.Campo("dbDigCcForn" + w, "DIGITO_CONTA_FORNECEDOR", 240, y + 58, 30);
  };
  const std::vector<std::pair<const char*, const char*>> tiposConta = {{"Conta Corrente", "01"}, {"Conta Poupança", "02"}};

  // 0: credit to an account.
  {
    ui::TabSheet* f = folha("TabSheet_cc", "Crédito em Conta Corrente");
    Disposicao d(this, f->Widget(), ligacoes_);
    conta(d, s, 8);
    d.Grupo("rgTipoConta" + s, "Tipo da Conta", "TIPO_CONTA", tiposConta, 8, 96, 300, 48, 2);
    d.Rotulo("lblTipoDocumentoBradesco", "Tipo Documento", 360, 8, 120);
    d.Grupo("rgTipoDocumentoBradesco", "", "TIPO_DOCUMENTO",
            {{"Nota Fiscal Fatura", "01"}, {"Fatura", "02"}, {"Nota Fiscal", "03"}, {"Duplicata", "04"}, {"Outros", "05"}},
            360, 24, 300, 96);
    d.Rotulo("lblHoraSaldoCcBradesco", "Hora Consulta Saldo", 360, 128, 140);
    d.Campo("dbeHoraSaldoCcBradesco", "HORA_CONSULTA_SALDO", 360, 144, 80);
  }
  // 1: DOC and TED.
  {
    ui::TabSheet* f = folha("TabSheet_doc", "DOC - Documento de Ordem de Crédito");
    Disposicao d(this, f->Widget(), ligacoes_);
    conta(d, s + "Doc", 8);
    auto* tipoConta = d.Grupo("DezeziDBRadioGroup1", "Tipo Conta", "TIPO_CONTA", tiposConta, 8, 96, 300, 48, 2);
    // Stored in CAMPO_LIVRE, the same column as "Campo Livre" on the DDA sub-page, so the two
    // sub-pages see each other's value.
    auto* tipo = d.Grupo("rgTipoDocTedBradesco", "Tipo DOC/TED", "CAMPO_LIVRE",
                         {{"C (Outra Titularidade)", "C"}, {"D (Mesma Titularidade)", "D"}}, 8, 150, 344, 48, 2);
    auto* finalidade = d.Grupo("rgFinalidadeDocBradesco", "Finalidade", "FINALIDADE_DOC",
                               {{"Crédito em Conta Corrente", "1"},
                                {"Pagamento de Aluguel / Condomínio", "2"},
                                {"Pagamento de Duplicatas / Títulos", "3"},
                                {"Pagamento de Dividendos", "4"},
                                {"Pagamento de Mensalidades Escolares", "5"},
                                {"Pagamento de Salários", "6"},
                                {"Pagamento a Fornecedores", "7"},
                                {"Outros", "99"}},
                               360, 4, 490, 110, 2);
    // A second group over the same field and at the same place as 'finalidade'. Only one of the
    // two is meant to be seen; DezeziRadioGroup2Click swaps them with the DOC/TED type. It starts
    // hidden, which goes with the type "C".
    auto* curta = d.Grupo("rgFinalidadeDocCurtaBradesco", "Finalidade", "FINALIDADE_DOC",
                          {{"Crédito em Conta Corrente", "1"}, {"DOC para Depósito Judicial", "12"}}, 360, 4, 490, 48, 2);
    curta->SetVisible(false);
    d.Rotulo("lblHoraSaldoDocBradesco", "Hora Consulta Saldo", 360, 128, 140);
    ui::DBEdit* hora = d.Campo("dbeHoraSaldoDocBradesco", "HORA_CONSULTA_SALDO", 360, 144, 80);
    tipo->OnClick = ui::Handler(this, &TF_Titulo_Pagar_Detalhe_Modalidade::DezeziRadioGroup2Click);
    // Leaving the choice: a purpose is needed.
    tipo->OnExit = [this, finalidade, curta](ui::Component*) {
      // Leaves a purpose already chosen alone. An empty one becomes "1", which both groups offer,
      // and the focus goes to whichever group is showing so that the clerk sees the value filled
      // in.
      if (!EmEdicao(MainTable) || !Texto(F("FINALIDADE_DOC")).empty()) return;
      F("FINALIDADE_DOC").SetAsString("1");
      Foca(curta->Visible() ? curta : finalidade);
    };
    finalidade->OnExit = [this, tipoConta](ui::Component*) {
      // While the row is only browsed, "01" stands in for the value, so the test below fails and
      // nothing is written. An empty type, or the one-digit "1" or "2", which this page's group
      // does not offer, becomes "01"; "02" is kept.
      const std::string t = EmEdicao(MainTable) ? Texto(F("TIPO_CONTA")) : "01";
      if (t.empty() || t == "1" || t == "2") {
        F("TIPO_CONTA").SetAsString("01");
        Foca(tipoConta);
      }
    };
    hora->OnExit = [this, tipo](ui::Component*) {
      if (!EmEdicao(MainTable)) return;
      const std::string c = Texto(F("CAMPO_LIVRE"));
      // Anything but "C" or "D" in the column becomes "C". The focus returns to the type in either
      // case, so leaving the balance hour ends at the DOC/TED choice.
      if (c != "C" && c != "D") F("CAMPO_LIVRE").SetAsString("C");
      Foca(tipo);
    };
  }
  // 2: a third party's slip.
  CriaFolhaBoleto(237, s, folha("TabSheet_terceiro", "Título de Terceiro"));
  // 3: payment order cheque.
  {
    ui::TabSheet* f = folha("TabSheet_ChequeOp", "Cheque OP");
    Disposicao d(this, f->Widget(), ligacoes_);
    d.Rotulo("lblInstrucao" + s, "Instrução", 8, 8, 100);
    d.Campo("Edit1", "INSTRUCAO", 8, 24, 400);
    d.Rotulo("lblAgFornOp" + s, "Agência", 8, 52, 60);
    d.Campo("dbAgFornOp" + s, "CODIGO_AGENCIA_FORNECEDOR", 8, 68, 70);
    d.Rotulo("lblDigAgFornOp" + s, "Dígito", 84, 52, 40);
    d.Campo("dbDigAgFornOp" + s, "DIGITO_AGENCIA_FORNECEDOR", 84, 68, 30);
  }
  // 4: DDA tracking.
  {
    ui::TabSheet* f = folha("TabDDA", "Rastreamento de Títulos (DDA)");
    Disposicao d(this, f->Widget(), ligacoes_);
    conta(d, s + "Dda", 8);
    auto* tipoConta = d.Grupo("cxDBRadioGroup10", "Tipo da Conta", "TIPO_CONTA", tiposConta, 8, 96, 300, 48, 2);
    auto* documento = d.Grupo("cxDBRadioGroup18", "Tipo Documento", "TIPO_DOCUMENTO",
                              {{"Nota Fiscal Fatura", "01"}, {"Fatura", "02"}, {"Nota Fiscal", "03"},
                               {"Duplicata", "04"}, {"Outros", "05"}},
                              8, 150, 300, 96, 2);
    tipoConta->OnExit = [this, documento](ui::Component*) {
      // Supplies "01" only when the document kind is showing and still empty, so kinds that hide
      // the group do not get a value the clerk cannot see.
      if (!EmEdicao(MainTable) || !documento->Visible() || !Texto(F("TIPO_DOCUMENTO")).empty()) return;
      F("TIPO_DOCUMENTO").SetAsString("01");
      Foca(documento);
    };
    d.Rotulo("lblRastreamento" + s, "Código Rastreamento", 360, 8, 140);
    d.Campo("dbeRastreamento" + s, "CODIGO_RASTREAMENTO", 360, 24, 200);
    auto* painel = new ui::Panel(this, "Panel14", f->Widget());
    painel->SetBounds(360, 56, 490, 150);
    Disposicao pd(this, painel->Widget(), ligacoes_);
    const std::pair<const char*, const char*> campos[] = {{"Moeda", "MOEDA"},
                                                          {"Campo Livre", "CAMPO_LIVRE"},
                                                          {"Dígito Código Barra", "DIGITO_CODIGO_BARRA"},
                                                          {"Reconhecimento Dívida", "RECONHECIMENTO_DIVIDA"},
                                                          {"Código Motivo Alegação", "CODIGO_MOTIVO_ALEGACAO"}};
    // Five rows 28 apart, at 4, 32, 60, 88 and 116. The last edit ends at 137, inside the panel's
    // height of 150; a sixth row would need a taller panel.
    int y = 4;
    for (const auto& [rotulo, campo] : campos) {
      pd.Rotulo(std::string("lblDda") + campo, rotulo, 4, y + 4, 150);
      pd.Campo(std::string("dbeDda") + campo, campo, 160, y, 200);
      y += 28;
    }
  }
}

// Builds the HSBC page: its kind list, the favoured party, and two sub-pages, credit to an account
// and the slip. Like the older Bradesco page it has its own layout function. The suffix "Hsbc"
// must match the one SufixoBoleto answers for bank 399, or the bar-code edit would not be found.
void TF_Titulo_Pagar_Detalhe_Modalidade::CriaPaginaHsbc() {
  const std::string s = "Hsbc";
  QWidget* pagina = TabHSBC->Widget();
  Disposicao topo(this, pagina, ligacoes_);
  topo.Rotulo("lblFormaLancamento" + s, "Forma de Lançamento", 8, 8, 140);
  DBComboBox2 = ListaPropria(this, "DBComboBox2", pagina, FormasHsbc(), ligacoes_);
  DBComboBox2->OnChange = ui::Handler(this, &TF_Titulo_Pagar_Detalhe_Modalidade::DBComboBox2Change);
  topo.Rotulo("lblValor" + s, "Valor", 580, 8, 60);
  topo.Campo("dbeValor" + s, "VALOR", 620, 5, 110);
  topo.Rotulo("lblFavorecido" + s, "Favorecido", 8, 34, 120);
  ui::DBEdit* nome = topo.Campo("DBEdit4", "RAZAO_SOCIAL_FAVORECIDO", 8, 50, 400);
  nome->OnExit = [this](ui::Component*) {
    if (EmEdicao(MainTable) && !Texto(F("RAZAO_SOCIAL_FAVORECIDO")).empty()) F("TIPO_PESSOA_FAVORECIDO").SetAsString("F");
  };
  topo.Grupo("rgTipoPessoa" + s, "Tipo Pessoa", "TIPO_PESSOA_FAVORECIDO", {{"Física", "F"}, {"Jurídica", "J"}}, 416, 30, 184,
             48, 2);
  topo.Rotulo("lblCnpjCpf" + s, "CNPJ / CPF", 604, 34, 120);
  ui::DBEdit* cnpj = topo.Campo("DBEdit5", "CNPJ_CPF_FAVORECIDO", 604, 50, 160);
  // Leaving the account kind or the CNPJ/CPF: a supplier payment unless a purpose was chosen.
  auto finalidade = [this](ui::Component*) {
    if (EmEdicao(MainTable) && Texto(F("FINALIDADE_DOC")).empty()) F("FINALIDADE_DOC").SetAsString("20");
  };
  cnpj->OnExit = finalidade;

  auto* controle = new ui::PageControl(this, "PageControl3", pagina);
  controle->SetBounds(4, 84, 868, 350);
  controle->setUsesScrollButtons(false);
  auto* credito = new ui::TabSheet(this, "TabSheet1", controle);
  credito->SetCaption("Crédito em Conta Corrente");
  Disposicao d(this, credito->Widget(), ligacoes_);
  d.Rotulo("lblBancoContaForn" + s, "Banco", 8, 8, 60);
  ui::DBEdit* b = d.Campo("dbeCodBancoForn" + s, "CODIGO_BANCO_FORNECEDOR", 8, 24, 50);
  d.Nome("dbtBancoCredito" + s, "BANCO_CREDITO", 64, 24, 250);
  b->OnExit = [this, b](ui::Component*) {
    if (MainTable) SaidaBancoFavorecido(*MainTable, PaginaBancoFavorecido::QuietaHsbc, b->Text());
  };
  d.Rotulo("lblAgForn" + s, "Agência", 8, 52, 60);
  d.Campo("dbAgForn" + s, "CODIGO_AGENCIA_FORNECEDOR", 8, 68, 70);
  d.Rotulo("lblDigAgForn" + s, "Dígito", 84, 52, 40);
  d.Campo("dbDigAgForn" + s, "DIGITO_AGENCIA_FORNECEDOR", 84, 68, 30);
  d.Rotulo("lblContaForn" + s, "Conta Corrente", 124, 52, 100);
  d.Campo("dbCcForn" + s, "CONTA_CORRENTE_FORNECEDOR", 124, 68, 110);
  d.Rotulo("lblDigContaForn" + s, "Dígito", 240, 52, 40);
  d.Campo("dbDigCcForn" + s, "DIGITO_CONTA_FORNECEDOR", 240, 68, 30);
  // This page stores the account kind as "1" and "2", where the older Bradesco page stores "01"
  // and "02" in the same column. The group shows no choice for a value written by the other page.
  d.Grupo("DezeziDBRadioGroup6", "Tipo da Conta", "TIPO_CONTA", {{"Conta Corrente", "1"}, {"Conta Poupança", "2"}}, 8, 96,
          300, 48, 2)
      ->OnExit = finalidade;
  d.Grupo("rgFinalidadeHsbc", "Finalidade", "FINALIDADE_DOC",
          {{"Crédito em Conta Corrente", "1"},
           {"Pagamento a Fornecedores", "20"},
           {"Pagamento da Guia da Previdência Social", "95"}},
          360, 4, 400, 90);
  d.Rotulo("lblCodPagInssHsbc", "Código Pagamento INSS", 360, 104, 160);
  ui::DBEdit* codigo = d.Campo("dbeCodPagInssHsbc", "CODIGO_PARAMETRO_PAG_INSS", 360, 120, 60);
  ui::SpeedButton* psq = d.Pesquisa("psqCodPagInssHsbc", 422, 120);
  d.Nome("dbtCodPagInssHsbc", "DESCRICAO_PARAMETRO_PAG_INSS", 450, 120, 300);
  codigo->OnExit = [this](ui::Component*) {
    if (MainTable) SaidaCodigoPagamentoInss(*MainTable, false);
  };
  // The lookup writes the code and leaves the focus on the field; the description beside it
  // follows when the field is left and SaidaCodigoPagamentoInss runs.
  ListaConstante(codigo, psq, SqlTipoDocUnb(), 1, "CODIGO_PARAMETRO_PAG_INSS", true);
  auto* boleto = new ui::TabSheet(this, "TabSheet2", controle);
  boleto->SetCaption("Liquidação de Títulos em Carteira de Cobrança no HSBC");
  CriaFolhaBoleto(399, s, boleto);
}

// Applies a layout of the older Bradesco or HSBC page, then the two steps such a layout can ask
// for. The DOC/TED click comes after the selection has been set, since it reads the group's
// current item, and the bank's exit comes last.
void TF_Titulo_Pagar_Detalhe_Modalidade::AplicaFormaPropria(const TLayoutFormaPropria& r) {
  AplicaLayout(r.l);
  if (r.cliqueTipoDocTed) DezeziRadioGroup2Click(this);
  if (!r.saidaBanco.empty())
    if (auto* b = Find<ui::DBEdit>(r.saidaBanco); b && b->OnExit) b->OnExit(b);
}

// A kind picked on the older Bradesco page: the caption is stored, the position looked up in the
// same vector that filled the list, and the kind's code laid out. The final 'false' tells the
// layout that this is a choice and not an opening.
void TF_Titulo_Pagar_Detalhe_Modalidade::DBComboBox1Change(ui::Component*) {
  if (!MainTable || !EmEdicao(MainTable)) return;
  DBComboBox1->UpdateRecord();
  const int i = DBComboBox1->ItemIndex();
  const auto& formas = FormasBradescoAntigo();
  // No selection gives -1, and a position outside the vector has no kind; neither changes the
  // layout.
  if (i < 0 || i >= static_cast<int>(formas.size())) return;
  AplicaFormaPropria(LayoutBradescoAntigo(formas[static_cast<size_t>(i)].codigo, *MainTable, false));
}

// The same path for HSBC's list. Items and kinds both come from FormasHsbc, so positions agree as
// long as the list is not sorted or filtered.
void TF_Titulo_Pagar_Detalhe_Modalidade::DBComboBox2Change(ui::Component*) {
  if (!MainTable || !EmEdicao(MainTable)) return;
  DBComboBox2->UpdateRecord();
  const int i = DBComboBox2->ItemIndex();
  const auto& formas = FormasHsbc();
  if (i < 0 || i >= static_cast<int>(formas.size())) return;
  AplicaFormaPropria(LayoutHsbc(formas[static_cast<size_t>(i)].codigo, *MainTable, false));
}

// Lays out the stored kind on opening, passing 'true' to mark it as one. The code is trimmed so
// that padding does not keep it from matching. The page is recognised by its visible tab, so the
// paying bank's page must have been chosen first; on the other banks' pages this does nothing.
void TF_Titulo_Pagar_Detalhe_Modalidade::LayoutFormaAbertura() {
  if (!MainTable || !MainTable->Active()) return;
  const std::string k = QString::fromStdString(Texto(F("MODALIDADE_PAGAMENTO"))).trimmed().toStdString();
  if (TabBradesco->TabVisible()) AplicaFormaPropria(LayoutBradescoAntigo(k, *MainTable, true));
  else if (TabHSBC->TabVisible()) AplicaFormaPropria(LayoutHsbc(k, *MainTable, true));
}

void TF_Titulo_Pagar_Detalhe_Modalidade::DezeziRadioGroup2Click(ui::Component*) {
  auto* tipo = Find<ui::RadioGroup>("rgTipoDocTedBradesco");
  auto* finalidade = Find<ui::Control>("rgFinalidadeDocBradesco");
  auto* curta = Find<ui::Control>("rgFinalidadeDocCurtaBradesco");
  if (!tipo || !finalidade || !curta) return;
  // Item 1 is "D (Mesma Titularidade)", which has the short list of two purposes. Item 0 and no
  // selection show the long one. Exactly one of the two groups is visible afterwards.
  const bool mesma = tipo->ItemIndex() == 1;
  finalidade->SetVisible(!mesma);
  curta->SetVisible(mesma);
}

// Starts by undoing the former lock, so repeated calls do not pile up and 'false' is simply that
// undo. Each control is remembered as it is closed, and only those are opened again; one that was
// already closed for another reason is skipped below and stays closed.
void TF_Titulo_Pagar_Detalhe_Modalidade::TravaContaFavorecido(bool travar) {
  for (ui::Control* c : travadosFavorecido_) {
    if (auto* e = dynamic_cast<ui::DBEdit*>(c)) e->SetReadOnly(false);
    else c->SetEnabled(true);
  }
  travadosFavorecido_.clear();
  if (!travar) return;
  // The lookup buttons come from the table by name. Disabling one also turns off F3 on its bank
  // field, because that handler asks whether the button is enabled.
  for (const PaginaLista& p : kListas)
    if (auto* b = Find<ui::SpeedButton>(p.pesquisa); b && b->Enabled()) {
      b->SetEnabled(false);
      travadosFavorecido_.push_back(b);
    }
  static const char* const kCampos[] = {"CODIGO_BANCO_FORNECEDOR",   "CODIGO_AGENCIA_FORNECEDOR", "DIGITO_AGENCIA_FORNECEDOR",
                                        "DIGITO_CONTA_FORNECEDOR",   "RAZAO_SOCIAL_FAVORECIDO",   "CONTA_CORRENTE_FORNECEDOR",
                                        "CNPJ_CPF_FAVORECIDO"};
  // Compares the field a control is bound to. An unbound control has no such link and gives false,
  // so the lock finds the edits only after the dialog has been bound to its rows.
  auto ligado = [](ui::FieldLink* f, const char* campo) {
    auto* d = dynamic_cast<ui::FieldDataLink*>(f);
    return d && d->FieldName() == campo;
  };
  for (ui::Component* c : Components()) {
    // The edits are found by field, not by name, so one pass covers every page, the older Bradesco
    // and HSBC ones and the slips' bank fields included. A new edit on one of these fields is
    // locked without being listed anywhere.
    if (auto* e = dynamic_cast<ui::DBEdit*>(c)) {
      if (e->ReadOnly()) continue;
      for (const char* campo : kCampos)
        if (ligado(e->Field(), campo)) {
          e->SetReadOnly(true);
          travadosFavorecido_.push_back(e);
          break;
        }
    } else if (auto* r = dynamic_cast<ui::DBRadioGroup*>(c)) {
      // A radio group is disabled where an edit becomes read-only, which is why the undo at the
      // top treats the two kinds of control differently.
      if (r->Enabled() && ligado(r->Field(), "TIPO_PESSOA_FAVORECIDO")) {
        r->SetEnabled(false);
        travadosFavorecido_.push_back(r);
      }
    }
  }
}
