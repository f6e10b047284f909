#pragma once
// Global routines of U_TALVO that screens use on their controls and queries:
// switch groups of controls between editable and read-only, lay out tool
// bars, bring a control into view, switch optional blocks of a query's SQL,
// replace text in it, reopen a query on the same record, tell whether the
// current record was changed and close the queries of a form.
#include <string>
#include <vector>

namespace db {
class DataSet;
class Query;
}  // namespace db

namespace ui {
class Component;
class Control;
class Form;
}  // namespace ui

// --- controls --------------------------------------------------------------------

// Enables or disables the input controls inside the container, at any depth.
// Plain and data-aware edits become read-only instead of disabled; combo
// boxes, labels and containers are left as they are.
// The container is a form or a control that holds controls.
void HabilitaControles(ui::Component* container, bool habilita);

// As HabilitaControles, but a disable marks (with the tag) the controls that
// were enabled, and an enable with the same tag re-enables only those.
void HabilitaControlesPorTag(ui::Component* container, bool habilita, int tag);

// Makes the edits inside the container editable (flag not 0) or read-only
// (flag 0); buttons, check boxes and radio groups are enabled only for
// flag 1.
void TornaEditaveis(ui::Component* container, int editavel);

// Makes one edit control editable (flag not 0: enabled, writable, tab stop,
// white) or read-only (flag 0: read-only in the menu colour, off the tab
// order except memos; enabled is left as it is). Only the exact edit
// classes are handled: plain, data-aware, memo, data-aware memo, date,
// data-aware date, data-aware number, data-aware combo and lookup combo.
void TornaEditavel(ui::Control* controle, int editavel);
void TornaEditavelControle(ui::Control* controle, bool editavel);

// Whether the user cannot change the control's value: read-only edits,
// memos, date and number edits, and combos made read-only by TornaEditavel.
bool ControleSomenteLeitura(const ui::Control* controle);

// Lays the bar's visible controls out from left to right in the order of
// their tags (0, 1, 2 …); controls with a tag outside that range stay put.
void OrganizaBotoesPorTag(ui::Control* barra);

// Activates the tab pages that hold the control and focuses it.
void FocaControle(ui::Control* controle);

// Enables the deferral edit (white) when the tax situation defers, else
// disables it, puts 0 in its field and gives it the menu colour. A flag of
// -1 reads the deferral of the tax situation from the database.
void HabilitaDiferimento(const std::string& situacaoTributaria, ui::Control* edicao, int diferimento = -1);

// Makes the text being typed in the form's active control reach its field
// and runs the control's exit handler exactly once, then gives the control
// the focus back. soEdicaoDeDados: only a data-aware edit is left and
// refocused (other active controls are left alone); otherwise any active
// control is left and refocused.
void ExecutaOnExit(ui::Form& form, bool soEdicaoDeDados = false);

// Tells the user, in one information message, that a function of the system
// is not in this version yet (a screen or action whose subsystem has not
// landed). The name is the caption the user clicked.
void FuncaoNaoDisponivel(const std::string& funcao);
// The message's text, for tests.
std::string TextoFuncaoNaoDisponivel(const std::string& funcao);

// --- queries -------------------------------------------------------------------

// Switches the named optional blocks of the query's SQL on or off. Active:
// "/*N(I)*/ … /*N(F)*/" with ":param"; inactive: "/*N(R) … N(R)*/", one
// comment, with "::param" so no parameter is made for it.
void AlternaBlocosSql(db::Query& query, const std::vector<std::string>& nomes, bool ativa);
// The same on a text (what the query routine stores as its SQL).
std::string AlternaBlocosTexto(const std::string& sql, const std::vector<std::string>& nomes, bool ativa);

// Replaces the text in every line of the query's SQL.
void SubstituiNoSql(db::Query& query, const std::string& velho, const std::string& novo);

// Closes and opens the dataset, back on the record that was current.
void AtualizaMantendoPosicao(db::DataSet& dataset);

// True when the current record has changed fields: a modified large field;
// in edit state a field whose value differs from its old one as text; in
// insert state a field that is not null. False for no, closed or empty
// dataset and in browse state. Calculated fields do not count.
bool DadosAlterados(const db::DataSet* query);

// Closes every open query the form owns.
void FechaConsultas(ui::Component* form);
