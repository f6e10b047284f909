#include "services/U_CEP.h"

#include <charconv>
#include <cstdint>
#include <stdexcept>

#include "foundation/BaseFormParts.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "platform/db/Connection.h"
#include "services/WS_CEP.h"

namespace {

db::Connection& Sessao() { return DataModule_Library->Database1.Session(); }

// "99999999" → "99999-999".
std::string ComTraco(const std::string& cep) { return cep.size() > 5 ? cep.substr(0, 5) + "-" + cep.substr(5) : cep; }

bool FormaDoCep(const std::string& s) {
  if (s.size() != 9 || s[5] != '-') return false;
  for (size_t i = 0; i < s.size(); ++i)
    if (i != 5 && (s[i] < '0' || s[i] > '9')) return false;
  return true;
}

class ConsultaCepForm : public IConsultaCEP {
public:
  ConsultaCepForm() : f_(ui::Form::Create<TF_CEP>(nullptr)) {}
  ~ConsultaCepForm() override { ui::Free(f_); }
  int Consulta(const std::string& cep) override { return Copia(f_->Consulta(cep)); }
  int Pesquisa() override { return Copia(f_->Pesquisa()); }

private:
  int Copia(int r) {
    Dados = f_->Dados;
    return r;
  }
  TF_CEP* f_;
};

}  // namespace

TF_CEP::TF_CEP(ui::Component* owner) : Form(owner, "F_CEP") {
  SetCaption("Pesquisa CEP");
  SetBorderStyle(ui::BorderStyle::Single);
  SetPosition(ui::Position::ScreenCenter);
  ApplyClassicFont(*this);
  SetClientSize(640, 420);
  SetKeyPreview(true);

  CDS.Name = "CDS";
  for (const char* campo : {"Cep", "Endereco", "Bairro", "Municipio", "Uf"})
    CDS.AddFieldDef(campo, db::FieldType::String, std::string(campo) == "Uf" ? 2 : 100);
  CDS.Open();

  pnlFiltro = new ui::Panel(this, "pnlFiltro");
  pnlFiltro->SetAlign(ui::Align::Top);
  pnlFiltro->SetHeight(96);
  const auto rotulo = [&](const char* nome, const char* texto, int x, int y) {
    auto* l = new ui::Label(this, nome, pnlFiltro);
    l->SetCaption(texto);
    l->SetBounds(x, y, 120, 16);
    return l;
  };
  const auto campo = [&](const char* nome, int x, int y, int largura) {
    auto* e = new ui::Edit(this, nome, pnlFiltro);
    e->SetBounds(x, y, largura, 21);
    e->SetCharCase(ui::CharCase::Upper);
    return e;
  };
  lblUF = rotulo("lblUF", "UF", 8, 6);
  edtUF = campo("edtUF", 8, 22, 40);
  edtUF->SetMaxLength(2);
  lblMunicipio = rotulo("lblMunicipio", "Município", 56, 6);
  edtMunicipio = campo("edtMunicipio", 56, 22, 250);
  lblEndereco = rotulo("lblEndereco", "Endereço", 8, 48);
  edtEndereco = campo("edtEndereco", 8, 64, 298);
  lblBairro = rotulo("lblBairro", "Bairro", 314, 48);
  edtBairro = campo("edtBairro", 314, 64, 200);
  lblLimitar = rotulo("lblLimitar", "Limitar ao máximo", 314, 6);
  edtLimite = new ui::NumberEdit(this, "edtLimite", pnlFiltro);
  edtLimite->SetBounds(314, 22, 60, 21);
  edtLimite->SetValue(30);
  lblResultados = rotulo("lblResultados", "Resultados", 380, 25);
  btnLocalizar = new ui::Button(this, "btnLocalizar", pnlFiltro);
  btnLocalizar->SetCaption("&Localizar");
  btnLocalizar->SetBounds(528, 62, 100, 25);

  pnlBotoes = new ui::Panel(this, "pnlBotoes");
  pnlBotoes->SetAlign(ui::Align::Bottom);
  pnlBotoes->SetHeight(40);
  btnOK = new ui::Button(this, "btnOK", pnlBotoes);
  btnOK->SetCaption("&OK");
  btnOK->SetBounds(424, 8, 100, 25);
  btnCancela = new ui::Button(this, "btnCancela", pnlBotoes);
  btnCancela->SetCaption("&Cancela");
  btnCancela->SetBounds(532, 8, 100, 25);

  grdCEP = new ui::DBGrid(this, "grdCEP", this);
  grdCEP->SetAlign(ui::Align::Client);
  grdCEP->SetReadOnly(true);
  const struct {
    const char* campo;
    const char* titulo;
    int largura;
  } colunas[] = {{"Cep", "CEP", 80}, {"Endereco", "Endereco", 220}, {"Bairro", "Bairro", 130},
                 {"Municipio", "Municipio", 140}, {"Uf", "UF", 36}};
  for (const auto& k : colunas) {
    auto* c = new ui::GridColumn(this, std::string("grdCEP") + k.campo, grdCEP, k.campo);
    c->SetCaption(k.titulo);
    c->SetWidth(k.largura);
  }
  grdCEP->SetDataSource(&DS);

  PopupMenu1 = new ui::PopupMenu(this, "PopupMenu1");
  const auto item = [&](const char* nome, const char* texto, const char* atalho) {
    auto* m = new ui::MenuItem(this, nome);
    m->SetCaption(texto);
    m->SetShortCut(atalho);
    PopupMenu1->Add(m);
    return m;
  };
  mnLocalizar = item("mnLocalizar", "&Localizar", "F3");
  mnOK = item("mnOK", "OK", "Enter");
  mnCancela = item("mnCancela", "Cancela", "Esc");
  SetPopupMenu(PopupMenu1);

  btnLocalizar->OnClick = ui::Handler(this, &TF_CEP::btnLocalizarClick);
  mnLocalizar->OnClick = btnLocalizar->OnClick;
  btnOK->OnClick = ui::Handler(this, &TF_CEP::btnOKClick);
  mnOK->OnClick = btnOK->OnClick;
  grdCEP->OnDblClick = btnOK->OnClick;
  btnCancela->OnClick = ui::Handler(this, &TF_CEP::btnCancelaClick);
  mnCancela->OnClick = btnCancela->OnClick;
}

void TF_CEP::Inicializa() { Dados = TDadosCEP{}; }

int TF_CEP::Consulta(const std::string& pCEP) {
  if (!FormaDoCep(pCEP)) return -1;
  Inicializa();
  try {
    db::Connection& c = Sessao();
    const CepStructArray r =
        GetIPLVCep()->ConsultaCep(HashAutCep(c), pCEP.substr(0, 5) + pCEP.substr(6), InformacaoSessao(c));
    if (r.empty()) return -1;
    const CepStruct& e = r.front();
    Dados.CodigoMunicipio = e.cod_munic;
    Dados.CEP = ComTraco(e.cep);
    Dados.Endereco = e.endereco;
    Dados.UF = e.uf;
    Dados.Municipio = e.nome_munic;
    Dados.Bairro = e.bairro;
    SincronizaTabelas();
    return 0;
  } catch (const std::exception&) {
    Inicializa();
    return 9;
  }
}

int TF_CEP::Pesquisa() {
  if (ShowModal() != ui::mrOk) return -2;
  return Consulta(CDS.IsEmpty() ? std::string() : CDS.FieldByName("Cep").AsString());
}

void TF_CEP::SincronizaTabelas() {
  db::Connection& c = Sessao();
  const db::Value cidade = c.QueryValue(
      "SELECT ID_CIDADE FROM TALVO_FIN.CIDADE WHERE UF = :UF AND DESCRICAO = :DESCRICAO",
      {{"UF", Dados.UF}, {"DESCRICAO", Dados.Municipio}});
  if (!cidade.IsNull()) {
    Dados.IDCidade = cidade.AsFloat();
  } else {
    const std::string& t = Dados.CodigoMunicipio;
    int64_t ibge = 0;
    const auto [fim, erro] = std::from_chars(t.data(), t.data() + t.size(), ibge);
    if (t.empty() || erro != std::errc() || fim != t.data() + t.size())
      throw std::runtime_error("Código de município inválido: " + t);
    const double id = ProximaSequencia("TALVO_FIN.SQ_CIDADE");
    c.ExecuteWith("INSERT INTO TALVO_FIN.CIDADE (ID_CIDADE, CODIGO, DESCRICAO, UF, CODIGO_MUNICIPIO_IBGE)"
                  " VALUES (:ID, :ID, :DESCRICAO, :UF, :IBGE)",
                  {{"ID", id}, {"DESCRICAO", Dados.Municipio}, {"UF", Dados.UF}, {"IBGE", ibge}});
    Dados.IDCidade = id;
  }
  if (c.QueryValue("SELECT COUNT(*) FROM TALVO_FIN.CEP WHERE CEP = :CEP", {{"CEP", Dados.CEP}}).AsInteger() == 0)
    c.ExecuteWith("INSERT INTO TALVO_FIN.CEP (CEP, LOGRADOURO, CODIGO_CIDADE, BAIRRO) VALUES (:CEP, :L, :C, :B)",
                  {{"CEP", Dados.CEP}, {"L", Dados.Endereco}, {"C", Dados.IDCidade}, {"B", Dados.Bairro}});
}

// A failure here goes to the error dialog, as the loop's unhandled errors do.
void TF_CEP::btnLocalizarClick(ui::Component*) {
  db::Connection& c = Sessao();
  const CepStructArray r = GetIPLVCep()->ConsultaEndereco(HashAutCep(c), edtEndereco->Text(), edtBairro->Text(),
                                                          edtMunicipio->Text(), edtUF->Text(),
                                                          static_cast<int>(edtLimite->Value()), InformacaoSessao(c));
  CDS.EmptyTable();
  for (const CepStruct& e : r) {
    CDS.Append();
    CDS.FieldByName("Cep").SetAsString(ComTraco(e.cep));
    CDS.FieldByName("Endereco").SetAsString(e.endereco);
    CDS.FieldByName("Bairro").SetAsString(e.bairro);
    CDS.FieldByName("Municipio").SetAsString(e.nome_munic);
    CDS.FieldByName("Uf").SetAsString(e.uf);
    CDS.Post();
  }
  CDS.First();
  grdCEP->SetFocus();
}

void TF_CEP::btnOKClick(ui::Component*) { SetModalResult(ui::mrOk); }
void TF_CEP::btnCancelaClick(ui::Component*) { SetModalResult(ui::mrCancel); }

std::unique_ptr<IConsultaCEP> CriaConsultaCep() { return std::make_unique<ConsultaCepForm>(); }

void AbrePesquisaCepForm(ui::Component* dono) {
  auto* f = ui::Form::Create<TF_CEP>(dono);
  struct Libera {
    ui::Component* f;
    ~Libera() { ui::Free(f); }
  } libera{f};
  f->Pesquisa();
}
