// Lets the user say which column of a CSV file feeds which address field.
#pragma once

#include <QComboBox>

#include "framework/main_window.h"
#include "tavlo/records/address_csv.h"

namespace tavlo {

class frmImport : public framework::SkinDialog {
 public:
  frmImport(framework::MainWindow& window, QStringList header);

  records::ImportMapping Mapping() const;

 protected:
  void AfterLayout() override;

 private:
  QStringList header_;
  std::array<QComboBox*, std::tuple_size_v<records::ImportMapping>> comField_{};
};

}  // namespace tavlo
