#include "foundation/U_TALVO_Telas.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <typeinfo>
#include <utility>

#include "foundation/U_TALVO.h"
#include "foundation/U_TALVO_Texto.h"
#include "platform/db/DataSet.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Form.h"
#include "platform/ui/Messages.h"

namespace {

QWidget* WidgetDe(ui::Component* c) { return c ? c->AsWidget() : nullptr; }

// Enabled as the control itself says, whatever its parents say.
bool HabilitadoProprio(const ui::Control* c) { return !c->Widget()->testAttribute(Qt::WA_ForceDisabled); }

// The grid views of the grid kit are item views; a list box is not a grid.
bool EGrade(ui::Control* c) {
  return dynamic_cast<QAbstractItemView*>(c->Widget()) && !dynamic_cast<ui::ListBox*>(c);
}

// --- read-only combos ------------------------------------------------------------

// Combo boxes have no read-only state of their own: while it is set, this
// filter swallows the clicks, wheel turns and keys that would change the
// choice. The form's keys (Enter, short-cuts) have been handled before.
const char* const kComboSomenteLeitura = "talvoComboSomenteLeitura";

class TravaCombo : public QObject {
public:
  using QObject::QObject;

protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    QWidget* combo = static_cast<QWidget*>(parent());
    if (!combo->property(kComboSomenteLeitura).toBool()) return false;
    switch (e->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick:
        if (o->isWidgetType()) static_cast<QWidget*>(o)->setFocus(Qt::MouseFocusReason);
        return true;
      case QEvent::MouseButtonRelease:
      case QEvent::Wheel:
        return true;
      case QEvent::KeyPress: {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab || k->matches(QKeySequence::Copy)) return false;
        return true;
      }
      default:
        return false;
    }
  }
};

void ComboSomenteLeitura(QComboBox* combo, bool somenteLeitura) {
  const char* const instalada = "talvoTravaCombo";
  if (!combo->property(instalada).toBool()) {
    combo->setProperty(instalada, true);
    auto* trava = new TravaCombo(combo);
    combo->installEventFilter(trava);
    if (combo->lineEdit()) combo->lineEdit()->installEventFilter(trava);
  }
  combo->setProperty(kComboSomenteLeitura, somenteLeitura);
}

// --- enable / disable ------------------------------------------------------------

// Plain and data-aware edits are switched through their read-only state.
ui::Edit* EdicaoSimples(ui::Control* c) { return dynamic_cast<ui::Edit*>(c); }

// The read-only state the screen gave the edit, not the one its closed or
// read-only field imposes.
bool SomenteLeituraProprio(ui::Edit* e) {
  if (!e->ReadOnly()) return false;
  if (auto* d = dynamic_cast<ui::DBEdit*>(e)) {
    const ui::FieldLink* f = d->Field();
    if (f && (!f->IsActive() || f->IsReadOnly())) return false;
  }
  return true;
}

// What HabilitaControles changes of a control, by the first class it is.
enum class Trato { Nenhum, SomenteLeitura, Habilitado };

Trato TratoDe(ui::Control* c) {
  if (EdicaoSimples(c)) return Trato::SomenteLeitura;
  // every other edit: memos, logs, date and number edits
  if (dynamic_cast<ui::Memo*>(c) || dynamic_cast<ui::RichLog*>(c) || dynamic_cast<ui::DateEdit*>(c) ||
      dynamic_cast<ui::NumberEdit*>(c))
    return Trato::Habilitado;
  if (dynamic_cast<ui::Button*>(c) || dynamic_cast<ui::SpeedButton*>(c) || dynamic_cast<ui::RadioGroup*>(c) ||
      dynamic_cast<ui::CheckBox*>(c) || dynamic_cast<ui::DBLookupComboBox*>(c) || EGrade(c))
    return Trato::Habilitado;
  return Trato::Nenhum;
}

void Trata(ui::Control* c, bool habilita) {
  switch (TratoDe(c)) {
    case Trato::SomenteLeitura: EdicaoSimples(c)->SetReadOnly(!habilita); break;
    case Trato::Habilitado: c->SetEnabled(habilita); break;
    case Trato::Nenhum: break;
  }
}

// Whether the control is open to input now, in the sense the enable restores.
bool Ativo(ui::Control* c) {
  if (!HabilitadoProprio(c)) return false;
  // A plain edit the screen had made read-only stays so after the enable.
  if (TratoDe(c) == Trato::SomenteLeitura) return !SomenteLeituraProprio(EdicaoSimples(c));
  return true;
}

void Habilita(QWidget* container, bool habilita, const int* tag) {
  if (!container) return;
  for (ui::Control* c : ui::ChildControls(container)) {
    if (!ui::ChildControls(c->Widget()).empty()) Habilita(c->Widget(), habilita, tag);
    if (!tag) {
      Trata(c, habilita);
    } else if (!habilita) {
      if (Ativo(c)) c->Tag = *tag;
      Trata(c, false);
    } else if (c->Tag == *tag) {
      Trata(c, true);
    }
  }
}

// --- editable / read-only --------------------------------------------------------

template <class T>
bool ClasseExata(const ui::Control* c) {
  return typeid(*c) == typeid(T);
}

void Editaveis(QWidget* container, int editavel) {
  if (!container) return;
  for (ui::Control* c : ui::ChildControls(container)) {
    // Walk into anything that holds controls; in this kit an editor's inner
    // widgets are not controls, so a panel with one edit is a container too.
    if (!ui::ChildControls(c->Widget()).empty()) {
      Editaveis(c->Widget(), editavel);
      continue;
    }
    if (dynamic_cast<ui::Edit*>(c) || dynamic_cast<ui::Memo*>(c) || dynamic_cast<ui::DateEdit*>(c) ||
        dynamic_cast<ui::NumberEdit*>(c) || dynamic_cast<ui::DBLookupComboBox*>(c) ||
        dynamic_cast<ui::DBComboBox*>(c)) {
      TornaEditavel(c, editavel);
    } else if (dynamic_cast<ui::Button*>(c) || dynamic_cast<ui::SpeedButton*>(c) ||
               dynamic_cast<ui::RadioGroup*>(c) || dynamic_cast<ui::CheckBox*>(c)) {
      c->SetEnabled(editavel == 1);
    }
  }
}

}  // namespace

void HabilitaControles(ui::Component* container, bool habilita) { Habilita(WidgetDe(container), habilita, nullptr); }

void HabilitaControlesPorTag(ui::Component* container, bool habilita, int tag) {
  Habilita(WidgetDe(container), habilita, &tag);
}

void TornaEditaveis(ui::Component* container, int editavel) { Editaveis(WidgetDe(container), editavel); }

void TornaEditavel(ui::Control* c, int editavel) {
  if (!c) return;
  const bool sim = editavel != 0;
  auto comum = [&](auto* e, bool memo) {
    if (sim) c->SetEnabled(true);
    e->SetReadOnly(!sim);
    c->SetTabStop(sim || memo);  // a read-only memo can still be scrolled into with Tab
    // A data-aware edit stays read-only while its field is; the colour says so.
    ui::ApplyEditColor(c->Widget(), e->ReadOnly());
  };
  if (ClasseExata<ui::Edit>(c) || ClasseExata<ui::DBEdit>(c)) {
    comum(static_cast<ui::Edit*>(c), false);
  } else if (ClasseExata<ui::Memo>(c) || ClasseExata<ui::DBMemo>(c)) {
    comum(static_cast<ui::Memo*>(c), true);
  } else if (ClasseExata<ui::DateEdit>(c) || ClasseExata<ui::DBDateEdit>(c)) {
    comum(static_cast<ui::DateEdit*>(c), false);
  } else if (ClasseExata<ui::DBNumberEdit>(c)) {
    comum(static_cast<ui::DBNumberEdit*>(c), false);
  } else if (ClasseExata<ui::DBComboBox>(c) || ClasseExata<ui::DBLookupComboBox>(c)) {
    auto* combo = static_cast<ui::ComboBox*>(c);
    if (sim) c->SetEnabled(true);
    ComboSomenteLeitura(combo, !sim);
    c->SetTabStop(sim);
    ui::ApplyEditColor(combo, !sim);
  }
}

void TornaEditavelControle(ui::Control* controle, bool editavel) { TornaEditavel(controle, editavel ? 1 : 0); }

bool ControleSomenteLeitura(const ui::Control* controle) {
  auto* c = const_cast<ui::Control*>(controle);
  if (!c) return false;
  if (auto* e = dynamic_cast<ui::Edit*>(c)) return e->ReadOnly();
  if (auto* e = dynamic_cast<ui::Memo*>(c)) return e->ReadOnly();
  if (auto* e = dynamic_cast<ui::DateEdit*>(c)) return e->ReadOnly();
  if (auto* e = dynamic_cast<ui::NumberEdit*>(c)) return e->ReadOnly();
  if (auto* e = dynamic_cast<ui::ComboBox*>(c)) return e->property(kComboSomenteLeitura).toBool();
  return false;
}

void OrganizaBotoesPorTag(ui::Control* barra) {
  if (!barra) return;
  const std::vector<ui::Control*> controles = ui::ChildControls(barra->Widget());
  int x = 0;
  for (int i = 0; i < static_cast<int>(controles.size()); ++i) {
    for (ui::Control* c : controles) {
      if (c->Tag != i) continue;
      if (c->Visible()) {
        c->SetLeft(x);
        x += c->Width();
      }
      break;
    }
  }
}

void FocaControle(ui::Control* controle) {
  if (!controle) return;
  // The control and the controls around it, up to the form.
  std::vector<ui::Control*> cadeia{controle};
  for (QWidget* w = controle->Widget()->parentWidget(); w;) {
    ui::Control* c = ui::ControlOf(w);
    if (!c) break;
    cadeia.push_back(c);
    w = c->Widget()->parentWidget();
  }
  for (auto it = cadeia.rbegin(); it != cadeia.rend(); ++it) {
    ui::Control* c = *it;
    if (auto* aba = dynamic_cast<ui::TabSheet*>(c); aba && aba->GetPageControl())
      aba->GetPageControl()->SetActivePage(aba);
    if (c->CanFocus()) c->SetFocus();
  }
}

void HabilitaDiferimento(const std::string& situacaoTributaria, ui::Control* edicao, int diferimento) {
  if (!edicao) return;
  if (diferimento == -1 && !situacaoTributaria.empty())
    diferimento = static_cast<int>(BuscaCampo("Talvo_fis.Situacao_Tributaria", "diferimento",
                                              "codigo_situacao_tributaria", db::Value(situacaoTributaria))
                                       .AsInteger());
  if (diferimento == 1) {
    edicao->SetEnabled(true);
    edicao->SetColor(Qt::white);
    return;
  }
  edicao->SetEnabled(false);
  if (auto* d = dynamic_cast<ui::DBEdit*>(edicao); d && d->Field()) d->Field()->SetText("0");
  else if (auto* d = dynamic_cast<ui::DBNumberEdit*>(edicao); d && d->Field()) d->Field()->SetText("0");
  else if (auto* n = dynamic_cast<ui::NumberEdit*>(edicao)) n->SetValue(0);
  else if (auto* e = dynamic_cast<ui::Edit*>(edicao)) e->SetText("0");
  edicao->SetColor(ui::ReadOnlyColor());
}

void ExecutaOnExit(ui::Form& form, bool soEdicaoDeDados) {
  ui::Control* ativo = form.ActiveControl();
  auto* edicao = dynamic_cast<ui::DBEdit*>(ativo);
  // A data-aware memo writes its text only when it is left: a save clicked on a tool button
  // (which takes no focus) would otherwise post the record without what the clerk typed there.
  const bool memo = dynamic_cast<ui::DBMemo*>(ativo) != nullptr;
  if (soEdicaoDeDados && !edicao && !memo) return;
  // Detached while the control is left, so that the handler runs once, below.
  ui::NotifyEvent saida;
  if (edicao) saida = std::exchange(edicao->OnExit, nullptr);
  try {
    form.SetActiveControl(nullptr);  // the edit writes its text into the field
    if (saida) saida(ativo);
  } catch (...) {
    if (edicao) edicao->OnExit = saida;
    if (ativo && ativo->CanFocus()) form.SetActiveControl(ativo);
    throw;
  }
  if (edicao) edicao->OnExit = saida;
  if (ativo && ativo->CanFocus()) form.SetActiveControl(ativo);
}

// --- queries -------------------------------------------------------------------

std::string AlternaBlocosTexto(const std::string& sql, const std::vector<std::string>& nomes, bool ativa) {
  std::string texto = sql;
  for (const std::string& nome : nomes) {
    const std::string inicioAtivo = "/*" + nome + "(I)*/", fimAtivo = "/*" + nome + "(F)*/";
    const std::string inicioInativo = "/*" + nome + "(R)", fimInativo = nome + "(R)*/";
    const std::string& inicio = ativa ? inicioInativo : inicioAtivo;
    const std::string& fim = ativa ? fimInativo : fimAtivo;
    const std::string& novoInicio = ativa ? inicioAtivo : inicioInativo;
    const std::string& novoFim = ativa ? fimAtivo : fimInativo;
    const std::string dois = "::", um = ":";

    size_t de = 0;
    for (;;) {
      const size_t p1 = texto.find(inicio, de);
      if (p1 == std::string::npos) break;
      // The block's own end: the first end marker after its start. (One
      // found earlier belongs to another block whose name ends like this one.)
      const size_t p2 = texto.find(fim, p1 + inicio.size());
      if (p2 == std::string::npos) break;
      const size_t depois = p2 + fim.size();
      std::string bloco = texto.substr(p1, depois - p1);
      bloco = SubstituiTexto(bloco, inicio, novoInicio);
      bloco = SubstituiTexto(bloco, fim, novoFim);
      bloco = ativa ? SubstituiTexto(bloco, dois, um) : SubstituiTexto(bloco, um, dois);
      texto = texto.substr(0, p1) + bloco + texto.substr(depois);
      de = p1 + bloco.size();
    }
  }
  return texto;
}

void AlternaBlocosSql(db::Query& query, const std::vector<std::string>& nomes, bool ativa) {
  query.SQL().SetText(AlternaBlocosTexto(query.SQL().Text(), nomes, ativa));
}

void SubstituiNoSql(db::Query& query, const std::string& velho, const std::string& novo) {
  db::SqlText& sql = query.SQL();
  sql.BeginUpdate();
  try {
    for (int i = 0; i < sql.Count(); ++i) sql.SetLine(i, SubstituiTexto(sql[i], velho, novo));
  } catch (...) {
    sql.EndUpdate();
    throw;
  }
  sql.EndUpdate();
}

void AtualizaMantendoPosicao(db::DataSet& dataset) {
  db::Bookmark marca = dataset.GetBookmark();
  dataset.Close();
  dataset.Open();
  if (!dataset.IsEmpty() && dataset.BookmarkValid(marca)) dataset.GotoBookmark(marca);
  dataset.FreeBookmark(marca);
}

bool DadosAlterados(const db::DataSet* query) {
  if (!query || !query->Active() || query->IsEmpty()) return false;
  auto& ds = const_cast<db::DataSet&>(*query);
  const db::DataSetState estado = ds.State();
  for (int i = 0; i < ds.FieldCount(); ++i) {
    const db::Field& f = ds.Fields(i);
    // A calculated field is no data of the record (a new record shows its
    // computed values before anything was typed).
    if (f.Kind() == db::FieldKind::Calculated) continue;
    if (f.IsBlob()) {
      if (f.Modified()) return true;
    } else if (estado == db::DataSetState::Edit) {
      if (f.FormatValue(f.Value()) != f.FormatValue(f.OldValue())) return true;
    } else if (estado == db::DataSetState::Insert) {
      if (!f.IsNull()) return true;
    }
  }
  return false;
}

void FechaConsultas(ui::Component* form) {
  if (!form) return;
  for (ui::Component* c : form->Components())
    if (auto* q = dynamic_cast<db::Query*>(c); q && q->Active()) q->Close();
}

std::string TextoFuncaoNaoDisponivel(const std::string& funcao) {
  std::string nome;
  for (char ch : funcao)
    if (ch != '&') nome += ch;  // the caption's accelerator mark is not part of the name
  return "A função \"" + nome + "\" ainda não está disponível nesta versão do sistema.";
}

void FuncaoNaoDisponivel(const std::string& funcao) {
  ui::MessageDlg(TextoFuncaoNaoDisponivel(funcao), ui::mtInformation, ui::mbOK);
}
