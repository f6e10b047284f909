#include "foundation/C_PesquisaGlobalCriterio.h"

#include "foundation/BaseFormParts.h"
#include "platform/ui/Application.h"

TF_PesquisaGlobalCriterio::TF_PesquisaGlobalCriterio(ui::Component* owner, std::string_view name,
                                                     const std::vector<std::string>& operadores)
    : Form(owner, name) {
  SetCaption("Pesquisa ");
  SetPosition(ui::Position::ScreenCenter);
  SetClientSize(640, 420);
  BuildLookupFrame(*this, "Localizar1", Localizar1);
  ComboBox1 = new ui::ComboBox(this, "ComboBox1", Panel1);
  ComboBox1->SetStyle(ui::ComboStyle::DropDownList);
  ComboBox1->SetBounds(8, 8, 170, 22);
  ComboBox2 = new ui::ComboBox(this, "ComboBox2", Panel1);
  ComboBox2->SetStyle(ui::ComboStyle::DropDownList);
  ComboBox2->SetItems(operadores);
  ComboBox2->SetBounds(184, 8, 100, 22);
  Word_Search = new ui::Edit(this, "Word_Search", Panel1);
  Word_Search->SetBounds(290, 8, 220, 22);
  RadioMaiuscula = new RadioButton(this, "RadioMaiuscula", Panel1);
  RadioMaiuscula->SetCaption("&Maiúsculas");
  RadioMaiuscula->SetBounds(8, 36, 100, 20);
  RadioMaiuscula->SetChecked(true);
  RadioMinuscula = new RadioButton(this, "RadioMinuscula", Panel1);
  RadioMinuscula->SetCaption("Mi&núsculas");
  RadioMinuscula->SetBounds(112, 36, 100, 20);
  RadioIdentico = new RadioButton(this, "RadioIdentico", Panel1);
  RadioIdentico->SetCaption("&Idêntico");
  RadioIdentico->SetBounds(216, 36, 100, 20);

  Query.Name = "Query";

  B_OK->OnClick = ui::Handler(this, &TF_PesquisaGlobalCriterio::B_OKClick);
  B_Cancela->OnClick = ui::Handler(this, &TF_PesquisaGlobalCriterio::B_CancelaClick);
  Pesquisar1->OnClick = ui::Handler(this, &TF_PesquisaGlobalCriterio::Pesquisar1Click);
  OK1->OnClick = ui::Handler(this, &TF_PesquisaGlobalCriterio::OK1Click);
  Cancela1->OnClick = ui::Handler(this, &TF_PesquisaGlobalCriterio::Cancela1Click);
  Localizar1->OnClick = ui::Handler(this, &TF_PesquisaGlobalCriterio::Localizar1Click);
  Word_Search->OnKeyDown = [this](ui::Component* s, int& k, int sh) { Word_SearchKeyDown(s, k, sh); };
}

std::string TF_PesquisaGlobalCriterio::Predicado(const std::string& operador, const std::string& valor) {
  return PredicadoTexto(operador, valor);
}

void TF_PesquisaGlobalCriterio::B_OKClick(ui::Component*) { SetModalResult(ui::mrOk); }
void TF_PesquisaGlobalCriterio::B_CancelaClick(ui::Component*) { SetModalResult(ui::mrCancel); }
void TF_PesquisaGlobalCriterio::Pesquisar1Click(ui::Component*) { BotaoPesquisa()->Click(); }
void TF_PesquisaGlobalCriterio::OK1Click(ui::Component*) { B_OK->Click(); }
void TF_PesquisaGlobalCriterio::Cancela1Click(ui::Component*) { B_Cancela->Click(); }

void TF_PesquisaGlobalCriterio::Localizar1Click(ui::Component*) {
  BotaoPesquisa()->Click();
  FocaGrade();
}

void TF_PesquisaGlobalCriterio::Word_SearchKeyDown(ui::Component*, int& key, int) {
  if (key == Qt::Key_Return || key == Qt::Key_Enter) BotaoPesquisa()->Click();
}

ModoCaixa TF_PesquisaGlobalCriterio::Modo() const {
  if (RadioMinuscula->Checked()) return ModoCaixa::Minusculas;
  if (RadioIdentico->Checked()) return ModoCaixa::Identico;
  return ModoCaixa::Maiusculas;
}

void TF_PesquisaGlobalCriterio::AbreQuery() {
  Query.SetDatabase(&BaseDadosBiblioteca());
  Query.Open();
}

void TF_PesquisaGlobalCriterio::AplicaPesquisa() {
  ui::WaitCursor espera;
  Query.Close();
  AplicaCondicao(Query, MontaCondicao(Modo(), ComboBox1->Text(), ComboBox2->Text(), Word_Search->Text()));
  AbreQuery();
}

void TF_PesquisaGlobalCriterio::SelecionaPadroes(int defaultField, int defaultOperator) {
  ComboBox1->SetItemIndex(defaultField - 1);
  ComboBox2->SetItemIndex(defaultOperator - 1);
}

void TF_PesquisaGlobalCriterio::RemoveColuna(const std::string& nome) {
  for (int i = ComboBox1->count() - 1; i >= 0; --i)
    if (Maiusculas(ComboBox1->itemText(i).toStdString()) == Maiusculas(nome)) ComboBox1->removeItem(i);
}

db::Value TF_PesquisaGlobalCriterio::ValorAtual(int coluna0) const {
  auto& q = const_cast<db::Query&>(Query);
  if (!q.Active() || q.IsEmpty() || coluna0 < 0 || coluna0 >= q.FieldCount()) return db::Value();
  return q.Fields(coluna0).Value();
}
